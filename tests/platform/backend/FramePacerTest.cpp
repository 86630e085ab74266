/*
 * Checks when the next frame is due, how long to sleep until then and how far the game clock moves
 * in it. Time is passed in as plain numbers, so nothing here really waits. A Demand tells whether
 * something is moving, the game time and the next routine wake; the pacer itself remembers the
 * last frame's time and any poke.
 */
#include <gtest/gtest.h>

#include "platform/backend/FramePacer.h"

namespace velmora {
namespace {

constexpr double FRAME = FramePacer::FRAME_SECONDS;
constexpr double START = 1000;

using Demand = FramePacer::Demand;

TEST(FramePacer, RestsUntilAnEventWhenNothingMovesOrWaits) {
    FramePacer pacer(START);
    // A negative nextWake means that no routine is waiting. A negative result from WaitSeconds
    // likewise means there is no time limit on the rest.
    const Demand idle{.busy = false, .gameNow = 5, .nextWake = -1};
    EXPECT_LT(pacer.WaitSeconds(idle, START + 1), 0);
    EXPECT_FALSE(pacer.FrameDue(idle, START + 60));
}

TEST(FramePacer, RunsAtMostSixtyFramesASecondWhileBusyOrPoked) {
    const Demand busy{.busy = true, .gameNow = 5};
    const Demand idle{.gameNow = 5};
    // A poked idle game and a busy one share the same timing for the first frame. They differ only
    // afterwards, when the busy one is due again and the poked one rests.
    for (const bool poked : {false, true}) {
        FramePacer pacer(START);
        if (poked) pacer.Poke();
        const Demand& demand = poked ? idle : busy;
        EXPECT_NEAR(pacer.WaitSeconds(demand, START + 0.004), FRAME - 0.004, 1e-9);
        EXPECT_FALSE(pacer.FrameDue(demand, START + 0.004));
        EXPECT_TRUE(pacer.FrameDue(demand, START + FRAME));
        EXPECT_NEAR(pacer.BeginFrame(demand, START + FRAME), FRAME, 1e-9);
        // A poke is used up by the frame it asked for.
        EXPECT_EQ(pacer.FrameDue(demand, START + 3 * FRAME), !poked);
    }
}

TEST(FramePacer, SleepsUntilTheNextRoutineWakeAndStepsTheWholeWayThere) {
    FramePacer pacer(START);
    const Demand waiting{.busy = false, .gameNow = 10, .nextWake = 12};
    // The wake is 12 - 10 = 2 seconds of game time away, and that is also the real time to sleep.
    EXPECT_NEAR(pacer.WaitSeconds(waiting, START), 2.0, 1e-9);
    EXPECT_FALSE(pacer.FrameDue(waiting, START + 1.5));
    ASSERT_TRUE(pacer.FrameDue(waiting, START + 2.001));
    // Not cut to the longest step: the routine must be due after this frame.
    EXPECT_NEAR(pacer.BeginFrame(waiting, START + 2.001), 2.0, 1e-9);
}

TEST(FramePacer, AWakeAlreadyDueRunsAtTheNextFrameTime) {
    FramePacer pacer(START);
    // The wake is zero seconds away, yet the wait is still one frame, so a due routine can't push
    // the rate above the limit.
    const Demand due{.busy = false, .gameNow = 10, .nextWake = 10};
    EXPECT_NEAR(pacer.WaitSeconds(due, START), FRAME, 1e-9);
    EXPECT_TRUE(pacer.FrameDue(due, START + FRAME));
}

TEST(FramePacer, ALongStallOrRestMovesTheGameByOneShortStep) {
    FramePacer pacer(START);
    pacer.Poke();
    // The 30 seconds at rest are cut to the longest step, since no wake calls for more.
    EXPECT_DOUBLE_EQ(pacer.BeginFrame({.gameNow = 3}, START + 30), FramePacer::MAX_STEP_SECONDS);
    // Input half way through a routine's wait keeps the clock with real time.
    EXPECT_NEAR(pacer.BeginFrame({.gameNow = 3, .nextWake = 4}, START + 30.5), 0.5, 1e-9);
}

TEST(FramePacer, TimeAwayDoesNotCountAfterARestart) {
    FramePacer pacer(START);
    pacer.Restart(START + 100);
    pacer.Poke();
    // Counted from START this frame would be long overdue. Restart moves the starting point, so
    // half a frame later it is still too early.
    EXPECT_FALSE(pacer.FrameDue({}, START + 100 + FRAME / 2));
    EXPECT_NEAR(pacer.BeginFrame({}, START + 100 + FRAME), FRAME, 1e-9);
}

}  // namespace
}  // namespace velmora
