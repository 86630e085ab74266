#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/Image.h"

namespace velmora {

/// The pictures and texts the page holds, by key (a picture or text at one pixel size), each
/// uploaded once and dropped least recently used first once their bytes pass the budget. A
/// failed rasterisation is kept as id 0, so a bad picture is tried once rather than every frame.
/// An entry taken out by Retire leaves its page image as a spare: the next upload of the same
/// size goes into it, so the page draws into the canvas it has rather than making a new one (a
/// clock's next second). Spares count in the bytes and are dropped first.
class WebImageCache {
public:
    static constexpr std::size_t FAILED_ENTRY_BYTES = 256;
    /// Spare images kept at most, the oldest dropped first.
    static constexpr std::size_t MAX_SPARES = 4;

    explicit WebImageCache(std::size_t budgetBytes) : _budget(budgetBytes) {}
    ~WebImageCache();
    WebImageCache(const WebImageCache&) = delete;
    WebImageCache& operator=(const WebImageCache&) = delete;

    /// True when `key` has an entry (then the most recent); `id` is 0 for a failed one.
    bool Find(const std::string& key, int& id);
    /// Uploads `image` under `key` and returns its id; an empty image records a failure (0).
    int Insert(const std::string& key, const Image& image);
    /// Takes `key`'s entry out, keeping its page image as a spare for its size.
    void Retire(const std::string& key);
    void SetBudget(std::size_t budgetBytes);
    void Clear();

    std::size_t Bytes() const { return _bytes; }
    std::size_t Count() const { return _entries.size(); }
    std::size_t Spares() const { return _spares.size(); }
    std::size_t Uploads() const { return _uploads; }

private:
    struct Entry {
        std::string key;
        int id = 0;
        std::size_t bytes = 0;
        int width = 0;
        int height = 0;
    };
    using Order = std::list<Entry>;

    void Evict();
    /// Takes `entry` out of the cache; its page image goes unless kept as a spare.
    void Remove(Order::iterator entry);
    void Drop(const Entry& entry);
    void DropOldestSpare();
    /// The id of a spare of width x height, taken from the spares; 0 when there is none.
    int TakeSpare(int width, int height);

    std::size_t _budget;
    std::size_t _bytes = 0;
    std::size_t _uploads = 0;
    int _nextId = 1;
    Order _entries;  ///< most recently used first
    Order _spares;   ///< newest first, under no key
    std::unordered_map<std::string, Order::iterator> _byKey;
};

}  // namespace velmora
