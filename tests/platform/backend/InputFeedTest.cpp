/*
 * Sends finger events with arbitrary ids through an InputFeed and checks what reaches the engine
 * behind it. The first test reads the feed's return values and the engine's pointer position on a
 * bare engine; the second drags a card on a dealt table and reads the outcome back through the
 * driver. Positions and game state are checked only after a frame has run on the events.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/backend/InputFeed.h"
#include "support/CaseName.h"
#include "support/DealtTable.h"

namespace velmora {
namespace {

TEST(InputFeed, FingersTakeTheLowestFreeIdsAndHoveringIsDropped) {
    Engine engine(EngineConfig{});
    InputFeed feed(engine);
    EXPECT_FALSE(feed.Pointer(PointerPhase::Move, 7, {1, 1}));  // a finger that is not down
    EXPECT_TRUE(feed.Pointer(PointerPhase::Down, 7, {10, 10}));
    EXPECT_TRUE(feed.Pointer(PointerPhase::Down, 3, {20, 20}));
    engine.Frame(0);
    EXPECT_EQ(engine.PointerScreenPosition(), (Vector2{10, 10}));  // the first finger is pointer 0
    EXPECT_TRUE(feed.Pointer(PointerPhase::Cancel, 7, {99, 99}));
    EXPECT_FALSE(feed.Pointer(PointerPhase::Up, 7, {99, 99}));  // already lifted
    // Finger 3 is still down, so this shows that a new finger fills the gap at 0 instead of taking
    // the next higher id.
    EXPECT_TRUE(feed.Pointer(PointerPhase::Down, 9, {30, 30}));
    engine.Frame(0);
    EXPECT_EQ(engine.PointerScreenPosition(), (Vector2{30, 30}));  // pointer 0 was free again
    EXPECT_TRUE(feed.AnyHeld());
    feed.ReleaseAll();
    EXPECT_FALSE(feed.AnyHeld());
}

struct LetGoCase {
    const char* what;
    PointerPhase release;
    int moves;
    int lastOfSeventhColumn;
    friend void PrintTo(const LetGoCase& c, std::ostream* out) { *out << c.what; }
};

class InputFeedOnTheTable : public ::testing::TestWithParam<LetGoCase> {};

/// A finger drags card 35 (on 29 in the third column) over the seventh column, which ends with
/// 49, and is let go there or taken away by the system.
TEST_P(InputFeedOnTheTable, ADragLetGoMovesTheCardAndACanceledOnePutsItBack) {
    DealtTable table;
    const Vector2 start = table.CardAt(35);
    // 35 should come to rest as far below 49 as it now lies below 29, so that vertical gap is
    // added to the place of 49.
    const Vector2 target = table.CardAt(49) + Vector2{0, start.y - table.CardAt(29).y};
    InputFeed feed(table.engine);
    // A frame after each event lets the table handle every step of the drag by itself.
    const auto finger = [&](PointerPhase phase, Vector2 point) {
        feed.Pointer(phase, 42, point);
        table.driver.RunFrames(1);
    };
    finger(PointerPhase::Down, start);
    // Step 1 is an eighth of the way and step 8 is the target itself, so the release adds no
    // movement.
    for (int step = 1; step <= 8; ++step)
        finger(PointerPhase::Move, start + (target - start) * (static_cast<float>(step) / 8));
    finger(GetParam().release, target);
    table.driver.Execute("run 1");
    const auto state = table.Dump();
    EXPECT_EQ(state["moves"], GetParam().moves);
    EXPECT_EQ(state["tableau"][6].back(), GetParam().lastOfSeventhColumn);
    EXPECT_EQ(state["tableau"][2].back(), GetParam().moves == 0 ? 35 : 29);
    EXPECT_EQ(table.CardAt(35) == start, GetParam().moves == 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, InputFeedOnTheTable,
                         ::testing::Values(LetGoCase{"LetGo", PointerPhase::Up, 1, 35},
                                           LetGoCase{"Canceled", PointerPhase::Cancel, 0, 49}),
                         NameFromWhat());

}  // namespace
}  // namespace velmora
