#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

#include "platform/Image.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace velmora {

/// Textures by key (a picture or text at one pixel size), least recently used first out once
/// their bytes pass the budget. A failed upload or render is kept as an empty entry, so a bad
/// picture is tried once rather than every frame. A texture of an image without a single
/// translucent pixel is uploaded without blending, which is what Opaque reads back: copying it
/// is a plain copy, the cheapest SDL has.
class TextureCache {
public:
    /// What a failed entry counts against the budget, so that failures too are bounded.
    static constexpr std::size_t FAILED_ENTRY_BYTES = 256;

    TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// True when `key` has an entry (then the most recent); `texture` is null for a failed one.
    bool Find(const std::string& key, SDL_Texture*& texture);
    /// True when `key` has an entry; its place in the order stays.
    bool Contains(const std::string& key) const { return _byKey.contains(key); }
    /// Uploads `image` under `key` and returns the texture; an empty image records a failure
    /// and returns null. Evicts old entries past the budget, never the one just added.
    SDL_Texture* Insert(const std::string& key, const Image& image);
    /// Whether `texture` came from an image with no translucent pixel.
    static bool Opaque(SDL_Texture* texture);
    /// Drops the entry of `key`, if any, as no longer wanted (not counted as an eviction).
    void Erase(const std::string& key);
    /// A new budget, evicting at once what no longer fits.
    void SetBudget(std::size_t budgetBytes);
    /// Drops every texture (the renderer lost them, or is going away).
    void Clear();

    std::size_t Bytes() const { return _bytes; }
    std::size_t Count() const { return _entries.size(); }
    std::size_t Evictions() const { return _evictions; }

private:
    struct Entry {
        std::string key;
        SDL_Texture* texture = nullptr;
        std::size_t bytes = 0;
    };
    using Order = std::list<Entry>;

    SDL_Texture* Upload(const Image& image) const;
    void Evict();
    void Drop(Order::iterator entry);

    SDL_Renderer* _renderer;
    std::size_t _budget;
    std::size_t _bytes = 0;
    std::size_t _evictions = 0;
    Order _entries;  ///< most recently used first
    std::unordered_map<std::string, Order::iterator> _byKey;
};

}  // namespace velmora
