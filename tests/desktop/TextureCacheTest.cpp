/*
 * Checks the texture cache on a software renderer: its byte count, its eviction order and its
 * memory of failed images. A lookup counts as a use, so the order of the checks also decides which
 * entry goes next.
 */
#include <gtest/gtest.h>

#include "SoftwareCanvas.h"
#include "platform/sdl/TextureCache.h"

namespace velmora {
namespace {

constexpr std::size_t TILE_BYTES = 16 * 16 * 4;

// Finding a key refreshes its entry. A remembered failure is found as well, with a null texture.
bool Has(TextureCache& cache, const std::string& key) {
    SDL_Texture* texture = nullptr;
    return cache.Find(key, texture);
}

TEST(TextureCache, DropsTheLeastRecentlyUsedPastItsBudget) {
    SoftwareCanvas canvas(8, 8);
    // Room for two and a half tiles, 2560 bytes: two tiles fit and a third, at 3072, does not.
    TextureCache cache(canvas.Renderer(), 2 * TILE_BYTES + TILE_BYTES / 2);
    const Image tile(16, 16);
    ASSERT_NE(cache.Insert("a", tile), nullptr);
    cache.Insert("b", tile);
    EXPECT_TRUE(Has(cache, "a"));  // now "b" is the oldest
    cache.Insert("c", tile);
    EXPECT_TRUE(Has(cache, "a"));
    EXPECT_FALSE(Has(cache, "b"));
    // This lookup comes after the one for "a", which leaves "a" as the oldest when the budget
    // shrinks.
    EXPECT_TRUE(Has(cache, "c"));
    EXPECT_EQ(cache.Bytes(), 2 * TILE_BYTES);
    EXPECT_EQ(cache.Evictions(), 1u);
    cache.SetBudget(TILE_BYTES);  // a smaller screen: the older entry goes at once
    EXPECT_TRUE(Has(cache, "c"));
    EXPECT_FALSE(Has(cache, "a"));
}

TEST(TextureCache, KeepsANewEntryThatAloneIsOverBudget) {
    SoftwareCanvas canvas(8, 8);
    TextureCache cache(canvas.Renderer(), TILE_BYTES);
    cache.Insert("small", Image(4, 4));
    // The big image takes 4096 bytes against a budget of 1024, but the caller still needs a
    // texture to draw.
    EXPECT_NE(cache.Insert("big", Image(32, 32)), nullptr);
    EXPECT_TRUE(Has(cache, "big"));
    EXPECT_FALSE(Has(cache, "small"));
}

TEST(TextureCache, RemembersAFailureAndReplacesAnEntryUnderTheSameKey) {
    SoftwareCanvas canvas(8, 8);
    TextureCache cache(canvas.Renderer(), 1 << 20);
    EXPECT_EQ(cache.Insert("missing", Image()), nullptr);
    // A non-null marker proves that Find itself writes the null.
    SDL_Texture* texture = reinterpret_cast<SDL_Texture*>(1);
    EXPECT_TRUE(cache.Find("missing", texture));
    EXPECT_EQ(texture, nullptr);
    cache.Insert("missing", Image(16, 16));
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Bytes(), TILE_BYTES);
}

TEST(TextureCache, ErasesAnEntryWithItsBytesAndNoEviction) {
    SoftwareCanvas canvas(8, 8);
    TextureCache cache(canvas.Renderer(), 1 << 20);
    cache.Insert("kept", Image(16, 16));
    cache.Insert("gone", Image(16, 16));
    cache.Erase("gone");
    cache.Erase("never there");
    EXPECT_FALSE(Has(cache, "gone"));
    EXPECT_TRUE(Has(cache, "kept"));
    EXPECT_EQ(cache.Bytes(), TILE_BYTES);
    EXPECT_EQ(cache.Evictions(), 0u);
}

}  // namespace
}  // namespace velmora
