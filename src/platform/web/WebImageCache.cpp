/*
 * Tracks which images the page holds and decides which one is overwritten or dropped next. Find
 * serves a hit, Insert uploads and then evicts, and Retire moves an entry to the spares, whose ids
 * Insert takes back through TakeSpare. Both lists share one byte count, so each move must leave
 * _bytes equal to the sum over their entries.
 */
#include "platform/web/WebImageCache.h"

#include <iterator>

#include "platform/web/PageBridge.h"

namespace velmora {

WebImageCache::~WebImageCache() {
    Clear();
}

bool WebImageCache::Find(const std::string& key, int& id) {
    const auto found = _byKey.find(key);
    if (found == _byKey.end()) return false;
    // Splicing relinks the node without copying it, so the iterator held in _byKey stays valid.
    _entries.splice(_entries.begin(), _entries, found->second);
    id = found->second->id;
    return true;
}

int WebImageCache::Insert(const std::string& key, const Image& image) {
    if (const auto old = _byKey.find(key); old != _byKey.end()) {
        Drop(*old->second);
        // Comes after Drop, which still reads the id of the entry destroyed here.
        Remove(old->second);
    }
    int id = 0;
    if (!image.Empty()) {
        id = TakeSpare(image.width, image.height);
        // Ids start at 1, which leaves 0 free to mean no spare or a failed image.
        if (id == 0) id = _nextId++;
        velmora_page_image_upload(id, image.rgba.data(), image.width, image.height);
        ++_uploads;
    }
    const std::size_t bytes = id != 0 ? image.rgba.size() : FAILED_ENTRY_BYTES;
    _entries.push_front(Entry{key, id, bytes, image.width, image.height});
    _byKey[key] = _entries.begin();
    _bytes += bytes;
    Evict();
    return id;
}

void WebImageCache::Retire(const std::string& key) {
    const auto found = _byKey.find(key);
    if (found == _byKey.end()) return;
    const Order::iterator entry = found->second;
    _byKey.erase(found);
    if (entry->id == 0) {
        _bytes -= entry->bytes;
        _entries.erase(entry);
        return;
    }
    // The bytes stay counted, because the page still holds the image until the spare is reused or
    // dropped.
    _spares.splice(_spares.begin(), _entries, entry);
    if (_spares.size() > MAX_SPARES) DropOldestSpare();
}

int WebImageCache::TakeSpare(int width, int height) {
    for (auto spare = _spares.begin(); spare != _spares.end(); ++spare) {
        if (spare->width != width || spare->height != height) continue;
        const int id = spare->id;
        _bytes -= spare->bytes;
        _spares.erase(spare);
        return id;
    }
    return 0;
}

void WebImageCache::SetBudget(std::size_t budgetBytes) {
    _budget = budgetBytes;
    Evict();
}

void WebImageCache::Remove(Order::iterator entry) {
    _bytes -= entry->bytes;
    // Must come before the list erase: the key passed here lives inside the entry.
    _byKey.erase(entry->key);
    _entries.erase(entry);
}

void WebImageCache::DropOldestSpare() {
    _bytes -= _spares.back().bytes;
    Drop(_spares.back());
    _spares.pop_back();
}

void WebImageCache::Drop(const Entry& entry) {
    if (entry.id != 0) velmora_page_image_drop(entry.id);
}

void WebImageCache::Evict() {
    while (_bytes > _budget && !_spares.empty()) DropOldestSpare();
    // The newest entry stays even when it alone is over budget: it is about to be drawn.
    while (_bytes > _budget && _entries.size() > 1) {
        Drop(_entries.back());
        Remove(std::prev(_entries.end()));
    }
}

void WebImageCache::Clear() {
    for (const Entry& entry : _entries) Drop(entry);
    for (const Entry& spare : _spares) Drop(spare);
    _entries.clear();
    _spares.clear();
    _byKey.clear();
    _bytes = 0;
}

}  // namespace velmora
