/*
 * When a text's value changes, its keys move from the object's record to the former list, which
 * EndFrame filters against the keys drawn.
 */
#include "platform/backend/FormerTextKeys.h"

#include <algorithm>

namespace velmora {

void FormerTextKeys::Note(const DrawItem& text, const std::string& key) {
    Made& made = _byObject[text.object];
    if (made.value != text.text.value) {
        // Must come before the reset below, which discards the old keys.
        _former.insert(_former.end(), made.keys.begin(), made.keys.end());
        made = Made{text.text.value, {}};
    }
    if (std::find(made.keys.begin(), made.keys.end(), key) == made.keys.end()) made.keys.push_back(key);
    _drawn.insert(key);
}

std::vector<std::string> FormerTextKeys::EndFrame(const DrawList& list) {
    std::vector<std::string> drop;
    for (std::string& key : _former) {
        // Checked only now, because a text noted later in the frame may have drawn the key.
        if (!_drawn.contains(key) && std::find(drop.begin(), drop.end(), key) == drop.end())
            drop.push_back(std::move(key));
    }
    _former.clear();
    _drawn.clear();
    std::unordered_map<ObjectId, Made> shown;
    for (const DrawItem& item : list) {
        if (item.kind != DrawItem::Kind::Text) continue;
        // Extracting skips a second item of the same object.
        if (const auto found = _byObject.find(item.object); found != _byObject.end())
            shown.insert(_byObject.extract(found));
    }
    _byObject = std::move(shown);
    return drop;
}

}  // namespace velmora
