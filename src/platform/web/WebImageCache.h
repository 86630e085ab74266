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
class WebImageCache {
public:
    static constexpr std::size_t FAILED_ENTRY_BYTES = 256;

    explicit WebImageCache(std::size_t budgetBytes) : _budget(budgetBytes) {}
    ~WebImageCache();
    WebImageCache(const WebImageCache&) = delete;
    WebImageCache& operator=(const WebImageCache&) = delete;

    /// True when `key` has an entry (then the most recent); `id` is 0 for a failed one.
    bool Find(const std::string& key, int& id);
    /// Uploads `image` under `key` and returns its id; an empty image records a failure (0).
    int Insert(const std::string& key, const Image& image);
    void SetBudget(std::size_t budgetBytes);
    void Clear();

    std::size_t Bytes() const { return _bytes; }
    std::size_t Count() const { return _entries.size(); }
    std::size_t Uploads() const { return _uploads; }

private:
    struct Entry {
        std::string key;
        int id = 0;
        std::size_t bytes = 0;
    };
    using Order = std::list<Entry>;

    void Evict();
    void Drop(const Entry& entry);

    std::size_t _budget;
    std::size_t _bytes = 0;
    std::size_t _uploads = 0;
    int _nextId = 1;
    Order _entries;  ///< most recently used first
    std::unordered_map<std::string, Order::iterator> _byKey;
};

}  // namespace velmora
