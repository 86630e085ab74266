/*
 * Interns names so that a handle's id is its index in the name list; entries are never removed, so
 * handles stay good.
 */
#include "platform/Picture.h"

namespace velmora {

Picture PictureLibrary::Get(std::string_view name) {
    if (name.empty()) {
        return Picture{};
    }
    std::string key(name);
    if (auto found = _ids.find(key); found != _ids.end()) {
        return Picture{found->second};
    }
    // Slot 0 already holds the empty name, so the first registered picture gets id 1.
    const int id = static_cast<int>(_names.size());
    _names.push_back(key);
    _ids.emplace(std::move(key), id);
    return Picture{id};
}

const std::string& PictureLibrary::NameOf(Picture picture) const {
    if (picture.id <= 0 || static_cast<std::size_t>(picture.id) >= _names.size()) {
        return _names.front();  // the empty name held at id 0
    }
    return _names[static_cast<std::size_t>(picture.id)];
}

}  // namespace velmora
