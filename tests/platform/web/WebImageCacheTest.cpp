/*
 * Checks how the image cache keeps retired images as spares and hands them to later uploads.
 * Insert takes a spare of the same size if there is one, and Retire turns a live image into a
 * spare, which still counts towards the bytes held. The fake page shows what really reached the
 * browser side.
 */
#include <gtest/gtest.h>

#include "platform/web/FakePage.h"
#include "platform/web/WebImageCache.h"

namespace velmora {
namespace {

// Far above what these images take, so nothing is evicted until a test lowers the budget itself.
constexpr std::size_t ROOMY = 1 << 20;

class WebImageCacheTest : public ::testing::Test {
protected:
    FakePage& page = FakePage::Fresh();
};

TEST_F(WebImageCacheTest, ARetiredImageIsDrawnIntoAgainByTheNextUploadOfItsSize) {
    WebImageCache cache(ROOMY);
    const int clock = cache.Insert("00:11", Image(40, 10));
    cache.Retire("00:11");
    int found = 0;
    EXPECT_FALSE(cache.Find("00:11", found));
    EXPECT_EQ(cache.Spares(), 1u);
    EXPECT_EQ(cache.Bytes(), 40u * 10 * 4) << "a spare is memory the page holds";

    EXPECT_EQ(cache.Insert("00:12", Image(40, 10)), clock);
    EXPECT_EQ(page.canvasesMade, 1) << "the page draws into the canvas it holds";
    EXPECT_EQ(page.drops, 0);
    EXPECT_EQ(cache.Spares(), 0u);
    EXPECT_EQ(cache.Bytes(), 40u * 10 * 4);

    EXPECT_NE(cache.Insert("Moves: 2", Image(30, 10)), clock);
    EXPECT_EQ(page.canvasesMade, 2) << "no spare of that size";
}

TEST_F(WebImageCacheTest, SparesAreFewAndGoFirstWhenTheBudgetIsPassed) {
    WebImageCache cache(ROOMY);
    // The widths all differ, so no insert can take up a spare, and the last retirement is one more
    // than the cache keeps.
    for (int width = 1; width <= static_cast<int>(WebImageCache::MAX_SPARES) + 1; ++width) {
        const std::string key = "w" + std::to_string(width);
        cache.Insert(key, Image(width, 1));
        cache.Retire(key);
    }
    EXPECT_EQ(cache.Spares(), WebImageCache::MAX_SPARES);
    EXPECT_EQ(page.drops, 1);
    EXPECT_EQ(page.images.count(1), 0u) << "the oldest spare is dropped";

    cache.Insert("kept", Image(4, 4));
    // 64 bytes is exactly the live 4 × 4 image, so it can stay only if the spares go.
    cache.SetBudget(4 * 4 * 4);
    EXPECT_EQ(cache.Spares(), 0u);
    EXPECT_EQ(cache.Count(), 1u);
    EXPECT_EQ(cache.Bytes(), 4u * 4 * 4);
    EXPECT_EQ(page.images.size(), 1u);
}

TEST_F(WebImageCacheTest, ARetiredFailureLeavesNoSpareAndClearDropsSparesToo) {
    WebImageCache cache(ROOMY);
    EXPECT_EQ(cache.Insert("bad", Image()), 0);
    cache.Retire("bad");
    cache.Retire("never inserted");
    EXPECT_EQ(cache.Spares(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);

    cache.Insert("a", Image(2, 2));
    cache.Insert("b", Image(3, 3));
    cache.Retire("a");
    cache.Clear();
    EXPECT_TRUE(page.images.empty());
    EXPECT_EQ(cache.Bytes(), 0u);
}

}  // namespace
}  // namespace velmora
