/*
 * Pins the generator's output for given seeds, both raw 32-bit draws and numbers in a range whose
 * upper end is excluded. Many tests seed with 2 and use its first draw, 1614318804, to tell
 * whether anything was drawn. A change in how a range consumes draws would alter later results as
 * well.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <numeric>
#include <vector>

#include "platform/RandomGenerator.h"

namespace velmora {
namespace {

// These numbers are a promise to players: a seed deals the same game on every build. They
// were checked against the reference PCG32 (pcg32_srandom(seed, 54)); never update them.

struct RawCase {
    std::int32_t seed;
    std::vector<std::uint32_t> draws;
};

TEST(RandomGeneratorTest, RawDrawsMatchTheReferenceGenerator) {
    const RawCase cases[] = {
        {42, {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u}},
        {2, {1614318804u, 1615493393u, 349421396u}},
        {-1, {406254218u, 1097992594u}},  // the seed is taken as unsigned 0xffffffff
    };
    for (const RawCase& c : cases) {
        RandomGenerator random;
        random.InitState(c.seed);
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            EXPECT_EQ(random.NextUInt(), c.draws[i]) << "seed " << c.seed << " draw " << i;
        }
    }
}

TEST(RandomGeneratorTest, ReseedingRestartsTheSequence) {
    RandomGenerator random;
    random.InitState(2);
    random.NextUInt();
    random.Range(0, 52);
    random.InitState(2);
    EXPECT_EQ(random.NextUInt(), 1614318804u);
}

TEST(RandomGeneratorTest, SwapShuffleOfTheDeckIsFixed) {
    RandomGenerator random;
    random.InitState(2);
    std::vector<int> deck(52);
    std::iota(deck.begin(), deck.end(), 0);
    // Position m swaps with one from m to 51, so places already dealt stay put. The last round has
    // one choice left.
    for (int m = 0; m < 52; ++m) {
        std::swap(deck[m], deck[random.Range(m, 52)]);
    }
    const std::vector<int> start(deck.begin(), deck.begin() + 10);
    EXPECT_EQ(start, (std::vector<int>{20, 3, 48, 12, 24, 49, 50, 14, 7, 13}));
}

TEST(RandomGeneratorTest, RangeIncludesNegativeAndFullSpans) {
    RandomGenerator random;
    random.InitState(2);
    // The first draw modulo the span of 10 is 4, and -5 + 4 is -1.
    EXPECT_EQ(random.Range(-5, 5), -1);
    // This span is 2^32 - 1, too wide for a signed int. The second draw is below it and is used
    // whole: 1615493393 - 2147483648.
    EXPECT_EQ(random.Range(INT_MIN, INT_MAX), -531990255);
}

TEST(RandomGeneratorTest, RangeSkipsDrawsThatWouldBiasTheResult) {
    // A span of 2^31 + 1 rejects every draw below 2^31 - 1; seed 2 starts with five of them.
    RandomGenerator random;
    random.InitState(2);
    EXPECT_EQ(random.Range(-(1 << 30), (1 << 30) + 1), 986719163);
    // This is the seventh draw: five were skipped and one was used.
    EXPECT_EQ(random.NextUInt(), 926663696u);
}

TEST(RandomGeneratorTest, EmptyRangeGivesMinAndDrawsNothing) {
    const std::pair<int, int> cases[] = {{5, 5}, {5, 4}, {-3, -7}, {INT_MAX, INT_MIN}, {0, 0}};
    for (const auto& [min, max] : cases) {
        RandomGenerator random;
        random.InitState(2);
        EXPECT_EQ(random.Range(min, max), min);
        // The next draw is still the first of the seed, so an empty range leaves the sequence
        // where it was.
        EXPECT_EQ(random.NextUInt(), 1614318804u) << "Range(" << min << ", " << max << ") drew";
    }
}

TEST(RandomGeneratorTest, RangeStaysWithinBounds) {
    RandomGenerator random;
    random.InitState(7);
    for (int i = 0; i < 2000; ++i) {
        const int value = random.Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
    }
    EXPECT_EQ(random.Range(9, 10), 9);
}

}  // namespace
}  // namespace velmora
