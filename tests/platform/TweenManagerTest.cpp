/*
 * Checks how tweens move an object's local position and scale over frames, and how they start,
 * end, replace one another and stop. Frames advance time by a sixtieth of a second, so a duration
 * of 1.0 ends on the 60th frame. The running tweens are told apart by object and property: a new
 * one takes over from a running tween of the same pair and leaves other properties alone.
 */
#include <gtest/gtest.h>

#include "platform/EngineFixture.h"

namespace velmora {
namespace {

using TweenTest = EngineFixture;

TEST_F(TweenTest, AMoveEasesOutAndLandsExactlyOnItsTarget) {
    Object& card = Make({.name = "card"});
    engine.DOLocalMove(card, {100, -200, 4}, 1.0);
    EXPECT_TRUE(engine.Animating());
    Frames(30);
    // Half the duration gives t = 0.5, which eases to 0.75: x is 100 * 0.75 = 75 and y is -200 *
    // 0.75 = -150.
    EXPECT_FLOAT_EQ(card.localPosition.x, 100 * TweenManager::Ease(0.5f));
    EXPECT_FLOAT_EQ(card.localPosition.x, 75);
    EXPECT_FLOAT_EQ(card.localPosition.y, -150);
    Frames(29);
    // After 59 of 60 frames the tween is still running. The last frame sets the target itself, so
    // exact equality holds.
    EXPECT_TRUE(engine.Tweens().IsRunning(card.Id(), TweenProperty::LocalPosition));
    Frames(1);
    EXPECT_EQ(card.localPosition, (Vector3{100, -200, 4}));
    EXPECT_FALSE(engine.Animating());
}

TEST_F(TweenTest, ATweenStartedInAFrameBeginsFromItsValueThen) {
    Object& card = Make({.name = "card", .position = {10, 0, 0}});
    auto* mover = Make({.name = "mover"}).AddComponent<HookRecorder>();
    mover->onUpdate = [&] {
        if (FrameCount() != 3) return;
        engine.DOLocalMove(card, {70, 0, 0}, 0.5);
        // The tween writes the position later in the same frame, so this zero is overwritten by
        // the start value 10 that it had already taken.
        card.localPosition = {0, 0, 0};  // moved after the tween took its start value
    };
    Frames(3);
    EXPECT_EQ(card.localPosition, (Vector3{10, 0, 0}));  // t = 0 in the frame it began
    Frames(30);
    EXPECT_EQ(card.localPosition, (Vector3{70, 0, 0}));
}

TEST_F(TweenTest, AReplacedTweenGoesOnFromWhereItWasToTheNewTarget) {
    Object& card = Make({.name = "card"});
    engine.DOLocalMove(card, {100, 0, 0}, 1.0);
    engine.DOScale(card, {2, 2, 1}, 1.0);
    Frames(30);
    const Vector3 midway = card.localPosition;
    engine.DOLocalMove(card, {0, 100, 0}, 0.5);
    EXPECT_EQ(engine.Tweens().Count(), 2u);  // the scale is another property: it keeps going
    Frames(15);
    // The new tween starts at x = 75, not at the old start or the old target. Half way through it,
    // x is 75 + (0 - 75) * 0.75 = 18.75 and y is 75.
    const Vector3 expected = midway + (Vector3{0, 100, 0} - midway) * TweenManager::Ease(0.5f);
    EXPECT_NEAR(card.localPosition.x, expected.x, 1e-4f);
    EXPECT_NEAR(card.localPosition.y, expected.y, 1e-4f);
    Frames(15);
    EXPECT_EQ(card.localPosition, (Vector3{0, 100, 0}));
    Frames(30);
    EXPECT_EQ(card.localScale, (Vector3{2, 2, 1}));
}

TEST_F(TweenTest, ANonPositiveDurationAppliesAtOnce) {
    Object& card = Make({.name = "card"});
    for (double duration : {0.0, -1.0}) {
        engine.DOLocalMove(card, {5, 6, 7}, 1.0);
        // The duration doubles as z, so the two rounds have different targets and the second can't
        // pass on a value left by the first.
        engine.DOLocalMove(card, {1, 2, static_cast<float>(duration)}, duration);
        EXPECT_EQ(card.localPosition, (Vector3{1, 2, static_cast<float>(duration)}));
        EXPECT_EQ(engine.Tweens().Count(), 0u) << "the running tween is replaced";
    }
}

TEST_F(TweenTest, ADestroyedObjectDropsItsTweensButAnInactiveOneKeepsThem) {
    Object& doomed = Make({.name = "doomed"});
    Object& hidden = Make({.name = "hidden"});
    engine.DOLocalMove(doomed, {100, 0, 0}, 1.0);
    engine.DOLocalMove(hidden, {100, 0, 0}, 1.0);
    Frames(10);
    const Vector3 stoppedAt = doomed.localPosition;
    engine.Scene().Destroy(doomed);
    hidden.SetActive(false);
    // The count drops as soon as Destroy is called, with no frame in between, while the inactive
    // object's tween stays.
    EXPECT_EQ(engine.Tweens().Count(), 1u);
    EXPECT_EQ(doomed.localPosition, stoppedAt);
    engine.DOLocalMove(doomed, {9, 9, 9}, 1.0);  // refused: it is going
    EXPECT_EQ(engine.Tweens().Count(), 1u);
    // With the 10 frames before, this makes the full 60, so the hidden object has moved on at its
    // normal pace.
    Frames(50);
    EXPECT_EQ(hidden.localPosition, (Vector3{100, 0, 0}));
}

}  // namespace
}  // namespace velmora
