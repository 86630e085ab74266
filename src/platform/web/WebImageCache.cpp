/*
 * Keeps the entries in a list ordered by use, with a map from each key to its place in that list.
 * Find moves an entry to the front, Insert adds one there, and Evict takes from the back, so the
 * list, the map and _bytes must change together.
 */
#include "platform/web/WebImageCache.h"

#include "platform/web/PageBridge.h"

namespace velmora {

WebImageCache::~WebImageCache() {
    Clear();
}

bool WebImageCache::Find(const std::string& key, int& id) {
    const auto found = _byKey.find(key);
    if (found == _byKey.end()) return false;
    // Splicing moves the node without copying it, so the iterator held in _byKey stays valid.
    _entries.splice(_entries.begin(), _entries, found->second);
    id = found->second->id;
    return true;
}

int WebImageCache::Insert(const std::string& key, const Image& image) {
    if (const auto old = _byKey.find(key); old != _byKey.end()) {
        _bytes -= old->second->bytes;
        Drop(*old->second);
        _entries.erase(old->second);
        _byKey.erase(old);
    }
    int id = 0;
    if (!image.Empty()) {
        id = _nextId++;
        velmora_page_image_upload(id, image.rgba.data(), image.width, image.height);
        ++_uploads;
    }
    // A failure has no pixels but is still charged a little, so failures too can fill the budget
    // and be evicted.
    const std::size_t bytes = id != 0 ? image.rgba.size() : FAILED_ENTRY_BYTES;
    _entries.push_front(Entry{key, id, bytes});
    _byKey[key] = _entries.begin();
    _bytes += bytes;
    Evict();
    return id;
}

void WebImageCache::SetBudget(std::size_t budgetBytes) {
    _budget = budgetBytes;
    Evict();
}

void WebImageCache::Drop(const Entry& entry) {
    if (entry.id != 0) velmora_page_image_drop(entry.id);
}

void WebImageCache::Evict() {
    // The newest entry stays even when it alone is over budget: it is about to be drawn.
    while (_bytes > _budget && _entries.size() > 1) {
        const Entry& oldest = _entries.back();
        _bytes -= oldest.bytes;
        Drop(oldest);
        // The key is read from the entry itself, so the map is cleared before the node goes.
        _byKey.erase(oldest.key);
        _entries.pop_back();
    }
}

void WebImageCache::Clear() {
    for (const Entry& entry : _entries) Drop(entry);
    _entries.clear();
    _byKey.clear();
    _bytes = 0;
}

}  // namespace velmora
