/*
 * Keeps uploaded SDL textures in a list ordered by last use, with a map from key to list position
 * so that lookup and reordering need no search of the list. Insert replaces an entry, adds its
 * bytes to the running total and lets Evict trim the tail, while Drop keeps list, map and total in
 * step. The textures belong to the cache, so it must be cleared before its renderer is destroyed.
 */
#include "platform/sdl/TextureCache.h"

#include <SDL.h>

#include <iterator>

namespace velmora {

namespace {

bool AllOpaque(const Image& image) {
    for (std::size_t alpha = 3; alpha < image.rgba.size(); alpha += 4) {
        if (image.rgba[alpha] != 255) return false;
    }
    return true;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : _renderer(renderer), _budget(budgetBytes) {}

TextureCache::~TextureCache() {
    Clear();
}

bool TextureCache::Find(const std::string& key, SDL_Texture*& texture) {
    const auto found = _byKey.find(key);
    if (found == _byKey.end()) return false;
    // Splicing moves the node without copying it, so the iterator held in the map stays valid.
    _entries.splice(_entries.begin(), _entries, found->second);
    texture = found->second->texture;
    return true;
}

SDL_Texture* TextureCache::Insert(const std::string& key, const Image& image) {
    // The old entry goes first, or its texture would leak and its bytes would stay counted.
    Erase(key);
    SDL_Texture* texture = image.Empty() ? nullptr : Upload(image);
    const std::size_t bytes = texture ? image.rgba.size() : FAILED_ENTRY_BYTES;
    _entries.push_front(Entry{key, texture, bytes});
    _byKey[key] = _entries.begin();
    _bytes += bytes;
    Evict();
    return texture;
}

SDL_Texture* TextureCache::Upload(const Image& image) const {
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, AllOpaque(image) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return texture;
}

bool TextureCache::Opaque(SDL_Texture* texture) {
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    return texture && SDL_GetTextureBlendMode(texture, &mode) == 0 && mode == SDL_BLENDMODE_NONE;
}

void TextureCache::Erase(const std::string& key) {
    if (const auto found = _byKey.find(key); found != _byKey.end()) Drop(found->second);
}

void TextureCache::Drop(Order::iterator entry) {
    _bytes -= entry->bytes;
    if (entry->texture) SDL_DestroyTexture(entry->texture);
    // The map entry goes first, because its key is read from the list node that the next line
    // destroys.
    _byKey.erase(entry->key);
    _entries.erase(entry);
}

void TextureCache::SetBudget(std::size_t budgetBytes) {
    _budget = budgetBytes;
    Evict();
}

// With a budget of 1000 and entries of 600, 300 and 256 bytes, newest first, the total of 1156
// loses the 256 and stops at 900.
void TextureCache::Evict() {
    // The newest entry stays even when it alone is over budget: it is about to be drawn.
    while (_bytes > _budget && _entries.size() > 1) {
        Drop(std::prev(_entries.end()));
        ++_evictions;
    }
}

void TextureCache::Clear() {
    for (Entry& entry : _entries) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
    _entries.clear();
    _byKey.clear();
    _bytes = 0;
}

}  // namespace velmora
