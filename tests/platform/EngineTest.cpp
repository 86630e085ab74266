/*
 * Checks whole engine frames: the order of work inside a frame, what ends up in the draw list,
 * pausing, screen changes and bad frame times. Tests build objects in the fixture's scene, run
 * frames of 1/60 second, then compare the journal or the engine's state. Hook recorders and test
 * routines write to that same journal, so the order of its entries is the order in which things
 * ran.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/EngineFixture.h"

namespace velmora {
namespace {

using Journal = std::vector<std::string>;
using EngineTest = EngineFixture;

// The position in each entry shows whether the tween had already moved the object in that frame.
std::string Where(const std::string& step, const Object& mover) {
    return step + " x=" + std::to_string(mover.localPosition.x);
}

// The coroutine keeps references, not copies, so the fixture and the object must outlive it.
Routine NoteTimed(EngineFixture& test, const Object& mover) {
    co_await Wait(0.1);
    test.journal.push_back(Where("timed", mover));
}

// The doomed object is passed by id, so that looking it up stays valid even once it has been
// destroyed.
Routine NoteEndOfFrame(EngineFixture& test, const Object& mover, ObjectId doomed) {
    co_await EndOfFrame();
    test.journal.push_back(Where("end", mover));
    test.journal.push_back(test.engine.Scene().Find(doomed) ? "doomed still there" : "doomed gone");
}

TEST_F(EngineTest, AFrameRunsUpdatesTimedRoutinesTweensEndOfFrameRoutinesThenDestroys) {
    Object& mover = Make({.name = "mover"});
    Object& doomed = Make({.name = "doomed"});
    auto* host = Make({.name = "host"}).AddComponent<HookRecorder>();
    engine.DOLocalMove(mover, {60, 0, 0}, 1.0);
    host->StartRoutine(NoteTimed(*this, mover));
    host->onUpdate = [&] {
        // In the sixth frame the 0.1 second wait also falls due (6 / 60), so all the stages under
        // test meet in one frame.
        if (FrameCount() != 6) return;
        journal.push_back(Where("update", mover));
        host->StartRoutine(NoteEndOfFrame(*this, mover, doomed.Id()));
        engine.Scene().Destroy(doomed);
    };
    // The id is copied now because the reference to the object is no longer valid after the sixth
    // frame.
    const ObjectId doomedId = doomed.Id();
    Frames(6);
    // The update and the timed routine run before the tween's sixth step, so they see the position
    // after five; the end-of-frame routine sees six.
    const std::string before = "x=" + std::to_string(60 * TweenManager::Ease(5.0f / 60));
    const std::string after = "x=" + std::to_string(60 * TweenManager::Ease(6.0f / 60));
    EXPECT_EQ(JournalWithout("host."),
              (Journal{"update " + before, "timed " + before, "end " + after, "doomed still there"}));
    EXPECT_EQ(engine.Scene().Find(doomedId), nullptr);
}

TEST_F(EngineTest, TheDrawListIsInScreenPixelsInDrawingOrder) {
    engine.GetScreen() = {.width = 1080, .height = 1920};  // 1.5 pixels per unit
    Object& card = Make({.name = "card", .position = {-100, 200, 0}, .scale = {2, 2, 1}, .size = {40, 60}});
    card.image = ImageData{.picture = engine.Pictures().Get("card"), .color = {1, 0.5f, 0.5f, 1}};
    Object& label = Make({.name = "label", .size = {30, 10}}, &card);
    label.text = TextData{.value = "K", .fontSize = 8};
    Frames(1);
    const DrawList drawn = engine.BuildDrawList();
    ASSERT_EQ(drawn.size(), 2u);
    // The card spans x -140..-60 and y 140..260 units: from pixel (330, 570), 120 by 180.
    EXPECT_EQ(drawn[0].kind, DrawItem::Kind::Image);
    EXPECT_EQ(drawn[0].rect, (PixelRect{330, 570, 120, 180}));
    EXPECT_EQ(drawn[0].color, (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(drawn[1].kind, DrawItem::Kind::Text);
    EXPECT_EQ(drawn[1].object, label.Id());
    // The label sits at the card's centre, pixel (390, 660), and inherits its scale of 2: 30 by 10
    // units become 90 by 30 pixels, starting at (345, 645).
    EXPECT_EQ(drawn[1].rect, (PixelRect{345, 645, 90, 30}));
    EXPECT_FLOAT_EQ(drawn[1].textPixelSize, 8 * 2 * 1.5f);
}

TEST_F(EngineTest, WhatCannotBeSeenIsNotDrawn) {
    const Picture picture = engine.Pictures().Get("card");
    Make({.name = "hidden", .active = false}).image = ImageData{.picture = picture};
    Make({.name = "no picture"}).image = ImageData{};
    Make({.name = "clear"}).image = ImageData{.picture = picture, .color = {1, 1, 1, 0}};
    Make({.name = "empty text"}).text = TextData{};
    Object& going = Make({.name = "going"});
    going.image = ImageData{.picture = picture};
    // No frame runs after this, so the object must be left out as soon as it is marked for
    // destruction.
    engine.Scene().Destroy(going);
    EXPECT_TRUE(engine.BuildDrawList().empty());
}

TEST_F(EngineTest, WhilePausedNoFrameRunsAndComponentsHearBothWays) {
    Make({.name = "a"}).AddComponent<HookRecorder>();
    Frames(1);
    // Drops the hooks of the first frame, so that only those from the pause onwards are compared.
    journal.clear();
    engine.PauseApplication();
    const double pausedAt = engine.Clock().Now();
    Frames(5);
    EXPECT_TRUE(engine.Paused());
    EXPECT_EQ(engine.Clock().Now(), pausedAt);
    engine.ResumeApplication();
    Frames(1);
    EXPECT_EQ(journal, (Journal{"a.Pause", "a.Resume", "a.Update"}));
}

TEST_F(EngineTest, TheCanvasFollowsTheScreenEachFrame) {
    EXPECT_EQ(engine.Scene().Root().RectSize(), (Vector2{720, 1280}));
    engine.GetScreen() = {.width = 2400, .height = 1080};
    engine.GetCanvas().SetReferenceResolution({1280, 720});
    // The new screen and reference reach the root's size when a frame runs: 1080 / 720 = 1.5
    // pixels per unit, so the width is 2400 / 1.5 = 1600.
    Frames(1);
    EXPECT_EQ(engine.Scene().Root().RectSize(), (Vector2{1600, 720}));
    EXPECT_EQ(engine.ScreenPointToWorldPointInRectangle(engine.Scene().Root(), {0, 0}),
              (Vector3{-800, 360, 0}));
}

TEST_F(EngineTest, ABadFrameTimeIsLoggedAndCountsAsNoTime) {
    Frames(1);
    engine.Frame(-1);
    engine.Frame(std::numeric_limits<double>::quiet_NaN());
    // Only the first frame counts; a negative or NaN step would otherwise turn the clock back or
    // spoil it for good.
    EXPECT_DOUBLE_EQ(engine.Clock().Now(), FRAME);
    EXPECT_TRUE(engine.GetLog().Contains("bad frame time"));
}

}  // namespace
}  // namespace velmora
