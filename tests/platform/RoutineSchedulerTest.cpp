/*
 * Checks when coroutines started by a component resume, in what order, and what ends them early.
 * The small routines below write labels with the frame number into the fixture's journal, and the
 * tests run frames and compare it. A routine belongs to the component that started it and goes
 * when it is stopped or when its object is disabled or destroyed. The expected frames rest on 60
 * frames a second: 0.1 s is 6 frames and 0.5 s is 30.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/EngineFixture.h"

namespace velmora {
namespace {

using RoutineTest = EngineFixture;

// The label is taken by value because the coroutine outlives the call that made it; a reference to
// a temporary string would dangle after the wait. The fixture can be a reference since it outlives
// the routines.
Routine NoteAfterWait(EngineFixture& test, double seconds, std::string label) {
    co_await Wait(seconds);
    test.NoteAtFrame(label);
}

Routine NoteEachEndOfFrame(EngineFixture& test, int times) {
    for (int i = 0; i < times; ++i) {
        co_await EndOfFrame();
        test.NoteAtFrame("end");
    }
}

Routine NoteThenWait(EngineFixture& test) {
    test.NoteAtFrame("begun");
    co_await Wait(0.1);
    test.NoteAtFrame("resumed");
}

Routine NoWait(EngineFixture& test) {
    test.NoteAtFrame("ran");
    // This makes the function a coroutine although it does not wait; without it there would be no
    // Routine to return.
    co_return;
}

/// Stops every routine of its owner in the middle of a step.
Routine StopAllMidway(EngineFixture& test, Component& owner) {
    co_await Wait(0.1);
    test.NoteAtFrame("before stop");
    // The running coroutine cannot be destroyed under its own feet, so it carries on to its next
    // co_await and is not resumed from there.
    owner.StopAllRoutines();
    test.NoteAtFrame("after stop");
    co_await Wait(0.1);
    test.NoteAtFrame("after the next wait");
}

TEST_F(RoutineTest, TimedWaitsResumeInDueOrderAtExactFrames) {
    Frames(3);
    auto* host = Make({.name = "host"}).AddComponent<HookRecorder>();
    host->onUpdate = [&] {
        if (FrameCount() != 4) return;
        // Begun in the Update of frame 4, longest first: they resume by due time.
        host->StartRoutine(NoteAfterWait(*this, 0.11, "0.11"));
        host->StartRoutine(NoteAfterWait(*this, 0.1, "0.1"));
        host->StartRoutine(NoteAfterWait(*this, FRAME, "one frame"));
        // A wait of zero still gives up the current frame: it resumes in frame 5, ahead of the
        // one-frame wait because it is due earlier. From frame 4, 0.11 s is 6.6 frames and so
        // lands on the seventh, frame 11.
        host->StartRoutine(NoteAfterWait(*this, 0, "zero"));
    };
    Frames(12);
    EXPECT_EQ(JournalWithout("host."),
              (std::vector<std::string>{"zero@5", "one frame@5", "0.1@10", "0.11@11"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, EqualDueTimesResumeInTheOrderTheirWaitsBegan) {
    auto* host = Make({.name = "host"}).AddComponent<HookRecorder>();
    for (const char* label : {"first", "second", "third"})
        host->StartRoutine(NoteAfterWait(*this, 0.5, label));
    EXPECT_DOUBLE_EQ(engine.NextWakeTime(), 0.5);
    Frames(30);
    EXPECT_EQ(JournalWithout("host."), (std::vector<std::string>{"first@30", "second@30", "third@30"}));
    // A negative time means that no timed wait is left.
    EXPECT_LT(engine.NextWakeTime(), 0);
}

TEST_F(RoutineTest, StartRunsToTheFirstWaitAndFinishedRoutinesAreGone) {
    auto* host = Make({.name = "host"}).AddComponent<HookRecorder>();
    const RoutineId waiting = host->StartRoutine(NoteThenWait(*this));
    EXPECT_EQ(JournalWithout("host."), std::vector<std::string>{"begun@0"});
    const RoutineId finished = host->StartRoutine(NoWait(*this));
    // The id is not 0 even though the routine has already ended, because 0 is kept for a refused
    // start.
    EXPECT_NE(finished, 0u);
    EXPECT_FALSE(engine.Routines().IsAlive(finished));
    EXPECT_TRUE(engine.Routines().IsAlive(waiting));
    engine.Routines().Stop(finished);  // a dead id is harmless
    Frames(6);
    EXPECT_EQ(JournalWithout("host."), (std::vector<std::string>{"begun@0", "ran@0", "resumed@6"}));
    EXPECT_FALSE(engine.Routines().IsAlive(waiting));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, EndOfFrameAwaitedDuringTheEndOfFrameStepWaitsForTheNextFrame) {
    auto* host = Make({.name = "host"}).AddComponent<HookRecorder>();
    host->onUpdate = [&] {
        // Started in Update, the routine gets the end of this same frame 2. Its next wait begins
        // inside that step and must move to frame 3, otherwise all three notes would fall in frame
        // 2.
        if (FrameCount() == 2) host->StartRoutine(NoteEachEndOfFrame(*this, 3));
    };
    Frames(6);
    EXPECT_EQ(JournalWithout("host."), (std::vector<std::string>{"end@2", "end@3", "end@4"}));
}

TEST_F(RoutineTest, StoppingOneRoutineLeavesTheOthers) {
    auto* host = Make({.name = "host"}).AddComponent<HookRecorder>();
    const RoutineId stopped = host->StartRoutine(NoteAfterWait(*this, 0.1, "stopped"));
    host->StartRoutine(NoteAfterWait(*this, 0.1, "kept"));
    Frames(2);
    host->StopRoutine(stopped);
    // Stopping the same id twice has no further effect.
    host->StopRoutine(stopped);
    EXPECT_FALSE(engine.Routines().IsAlive(stopped));
    EXPECT_EQ(engine.Routines().CountOf(host), 1u);
    Frames(10);
    EXPECT_EQ(JournalWithout("host."), std::vector<std::string>{"kept@6"});
}

TEST_F(RoutineTest, StopAllFromInsideFinishesTheStepAndNothingLater) {
    auto* host = Make({.name = "host"}).AddComponent<HookRecorder>();
    auto* other = Make({.name = "other"}).AddComponent<HookRecorder>();
    host->StartRoutine(StopAllMidway(*this, *host));
    host->StartRoutine(NoteAfterWait(*this, 0.1, "same owner, same frame"));
    host->StartRoutine(NoteEachEndOfFrame(*this, 100));
    other->StartRoutine(NoteAfterWait(*this, 0.1, "other owner"));
    // The timed routines are due in frame 6, so this stops just short of them, and clearing the
    // journal removes the end-of-frame notes made so far.
    Frames(5);
    journal.clear();
    Frames(20);
    // The first routine stops its owner's other two: the one due in the same frame and the one
    // waiting for that frame's end. The other owner's routine still runs.
    EXPECT_EQ(JournalWithout(".Update"),
              (std::vector<std::string>{"before stop@6", "after stop@6", "other owner@6"}));
    EXPECT_EQ(engine.Routines().CountOf(host), 0u);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopAllOfAnotherComponentDestroysItsSuspendedRoutines) {
    auto* host = Make({.name = "host"}).AddComponent<HookRecorder>();
    host->StartRoutine(NoteAfterWait(*this, 0.1, "timed"));
    host->StartRoutine(NoteEachEndOfFrame(*this, 5));
    host->StopAllRoutines();
    // The count drops at once, without a frame to clean up.
    EXPECT_EQ(engine.Routines().Count(), 0u);
    Frames(10);
    EXPECT_EQ(JournalWithout("host."), std::vector<std::string>{});
}

enum class Deactivate { Self, Parent };

const char* NameOf(Deactivate which) {
    return which == Deactivate::Self ? "Self" : "Parent";
}

// GoogleTest picks this up by name to print the parameter.
void PrintTo(Deactivate which, std::ostream* out) {
    *out << NameOf(which);
}

class RoutineDeactivationTest : public EngineFixture, public ::testing::WithParamInterface<Deactivate> {};

TEST_P(RoutineDeactivationTest, RoutinesOfADisabledObjectNeverResumeEvenAfterReEnabling) {
    Object& parent = Make({.name = "parent"});
    Object& child = Make({.name = "child"}, &parent);
    auto* host = child.AddComponent<HookRecorder>();
    host->StartRoutine(NoteAfterWait(*this, 0.1, "timed"));
    host->StartRoutine(NoteEachEndOfFrame(*this, 100));
    Frames(2);
    journal.clear();
    Object& toggled = GetParam() == Deactivate::Self ? child : parent;
    toggled.SetActive(false);
    // No frame runs between off and on, so the routines must end at the moment of disabling and
    // not at some later check.
    toggled.SetActive(true);
    Frames(20);
    EXPECT_EQ(JournalWithout(".Update"), (std::vector<std::string>{"child.OnDisable", "child.OnEnable"}));
    EXPECT_EQ(engine.Routines().CountOf(host), 0u);
}

INSTANTIATE_TEST_SUITE_P(SelfOrParent, RoutineDeactivationTest,
                         ::testing::Values(Deactivate::Self, Deactivate::Parent),
                         [](const auto& testCase) { return std::string(NameOf(testCase.param)); });

TEST_F(RoutineTest, RoutinesOfADestroyedObjectNeverResume) {
    Object& doomed = Make({.name = "doomed"});
    auto* host = Make({.name = "child"}, &doomed).AddComponent<HookRecorder>();
    host->StartRoutine(NoteAfterWait(*this, 0.1, "timed"));
    host->onUpdate = [&] {
        if (FrameCount() != 3) return;
        host->StartRoutine(NoteEachEndOfFrame(*this, 100));  // due later in this very frame
        // The parent is destroyed in the middle of Update, and the routine started just before
        // would be due at the end of this frame; not even that step may run.
        engine.Scene().Destroy(doomed);
    };
    Frames(20);
    EXPECT_EQ(JournalWithout("child."), std::vector<std::string>{});
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StartRoutineIsRefusedWhileTheObjectIsInactiveOrGoing) {
    Object& hidden = Make({.name = "hidden", .active = false});
    Object& hiddenParent = Make({.name = "hidden parent", .active = false});
    Object& underHidden = Make({.name = "under hidden"}, &hiddenParent);
    Object& going = Make({.name = "going"});
    // The component is added before Destroy so that the test covers an object already on its way
    // out but still reachable.
    auto* goingHost = going.AddComponent<HookRecorder>();
    engine.Scene().Destroy(going);
    for (Object* object : {&hidden, &underHidden, &going}) {
        SCOPED_TRACE(object->Name());
        auto* host = object == &going ? goingHost : object->AddComponent<HookRecorder>();
        journal.clear();
        // The coroutine is made before StartRoutine can refuse it, and the empty journal shows
        // that making one runs none of its body.
        EXPECT_EQ(host->StartRoutine(NoteThenWait(*this)), 0u);
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_TRUE(engine.GetLog().Contains("StartRoutine refused"));
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

}  // namespace
}  // namespace velmora
