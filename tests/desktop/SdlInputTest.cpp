/*
 * Builds SDL events by hand, feeds them to the input handler and reads the outcome from the
 * engine. The first tests use a bare engine and a screen with two pixels to a window unit, so
 * scaling shows in the coordinates. The last two drag cards on a dealt table at one pixel a unit
 * and read the game's own dump. Handle answers whether it took the event, and a pointer's new
 * place is read only after a frame has run.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/sdl/DesktopLoop.h"
#include "platform/sdl/SdlInput.h"
#include "support/DealtTable.h"

namespace velmora {
namespace {

/// A window of 360 x 640 units drawn at twice that many pixels, as on a high-density screen.
const SdlInput::Mapping HIGH_DENSITY{{360, 640}, {720, 1280}};
/// The dealt table's own screen, one pixel a unit.
const SdlInput::Mapping PHONE_SIZE{{540, 960}, {540, 960}};

// SDL keeps motion and button data in different members of the event union, so the type decides
// which one is filled. Every type but motion becomes a left-button event. SDL_TOUCH_MOUSEID as
// `which` marks a mouse event that SDL made from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
    } else {
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    return event;
}

// SDL reports a finger's place as a fraction of the window, not in units, so 0.5 across a
// 720-pixel screen is pixel 360.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

class SdlInputTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.screen = {.width = 720, .height = 1280}}};
    SdlInput input{engine};

    bool Feed(const SDL_Event& event) { return input.Handle(event, HIGH_DENSITY); }
    /// The primary pointer's place once the engine ran a frame.
    Vector2 PrimaryAfterFrame() {
        // The two calls go together, as in a running loop. An Escape tapped between frames is seen
        // by the frame and is lifted once both calls have run.
        engine.Frame(1.0 / 60);
        input.AfterFrame();
        return engine.PointerScreenPosition();
    }
};

TEST_F(SdlInputTest, MouseUnitsAndFingerFractionsBecomeScreenPixels) {
    EXPECT_TRUE(Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50)));
    EXPECT_EQ(PrimaryAfterFrame(), (Vector2{200, 100}));
    EXPECT_TRUE(Feed(Mouse(SDL_MOUSEMOTION, 101, 52)));
    EXPECT_EQ(PrimaryAfterFrame(), (Vector2{202, 104}));
    EXPECT_TRUE(Feed(Mouse(SDL_MOUSEBUTTONUP, 101, 52)));
    // The position is not needed here. The frame lets the release take effect before the finger
    // goes down.
    PrimaryAfterFrame();
    EXPECT_TRUE(Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)));
    EXPECT_EQ(PrimaryAfterFrame(), (Vector2{360, 320}));
}

TEST_F(SdlInputTest, IgnoresHoveringTheRightButtonAndMouseEventsMadeFromTouches) {
    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    right.button.button = SDL_BUTTON_RIGHT;
    // The motions and the release come with nothing held. The order matters too: if the right
    // button or the touch-made press counted as a hold, the left release after them would be
    // taken.
    for (const SDL_Event& event :
         {Mouse(SDL_MOUSEMOTION, 10, 10), right, Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID),
          Mouse(SDL_MOUSEBUTTONUP, 10, 10), Finger(SDL_FINGERMOTION, 3, 0.1f, 0.1f)}) {
        EXPECT_FALSE(Feed(event));
    }
    EXPECT_FALSE(engine.Animating());  // nothing was queued
}

TEST_F(SdlInputTest, TheFirstFingerDownIsThePrimaryPointerAndItsIdIsReusedWhenFree) {
    Feed(Finger(SDL_FINGERDOWN, 1001, 0.1f, 0.1f));
    Feed(Finger(SDL_FINGERDOWN, 1002, 0.9f, 0.9f));
    EXPECT_EQ(PrimaryAfterFrame(), (Vector2{72, 128}));
    Feed(Finger(SDL_FINGERMOTION, 1002, 0.8f, 0.8f));  // a second finger moves no primary
    EXPECT_EQ(PrimaryAfterFrame(), (Vector2{72, 128}));
    Feed(Finger(SDL_FINGERUP, 1001, 0.1f, 0.1f));
    // The second finger is still down, yet the new one becomes primary because the first one's
    // place is free. Half of 720 by 1280 is (360, 640).
    Feed(Finger(SDL_FINGERDOWN, 1003, 0.5f, 0.5f));
    EXPECT_EQ(PrimaryAfterFrame(), (Vector2{360, 640}));
}

TEST_F(SdlInputTest, AQuickEscapeTapIsHeldForOneWholeFrame) {
    // Press and release both arrive before a frame runs. If the release took effect at once, no
    // frame would see the key down.
    EXPECT_TRUE(Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE)));
    EXPECT_TRUE(Feed(Key(SDL_KEYUP, SDLK_ESCAPE)));
    EXPECT_TRUE(engine.BackKeyHeld());  // the next frame sees it
    PrimaryAfterFrame();
    EXPECT_FALSE(engine.BackKeyHeld());
}

TEST_F(SdlInputTest, EscapeHeldAcrossFramesUntilReleasedAndKeysTheGameDoesNotPlayByIgnored) {
    EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDLK_q)));
    EXPECT_FALSE(engine.Animating());
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    PrimaryAfterFrame();
    // The key is already down, so a repeat is refused and must not disturb the hold.
    EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE, true)));
    PrimaryAfterFrame();
    EXPECT_TRUE(engine.BackKeyHeld());
    // Frames have already seen this press, so the release lifts the key at once, without waiting
    // for another frame.
    Feed(Key(SDL_KEYUP, SDLK_ESCAPE));
    EXPECT_FALSE(engine.BackKeyHeld());
}

TEST_F(SdlInputTest, KeysOfKeyboardPlayReachTheEngineAndOnlyTheWalkingKeysRepeat) {
    EXPECT_TRUE(Feed(Key(SDL_KEYDOWN, SDLK_SPACE)));
    EXPECT_TRUE(engine.Animating()) << "the press waits for the next frame";
    PrimaryAfterFrame();
    // A held Return must not act again and again, while a held arrow keeps walking. The arrow's
    // release has no use and is refused.
    EXPECT_FALSE(Feed(Key(SDL_KEYDOWN, SDLK_RETURN, true)));
    EXPECT_TRUE(Feed(Key(SDL_KEYDOWN, SDLK_LEFT, true)));
    EXPECT_FALSE(Feed(Key(SDL_KEYUP, SDLK_LEFT)));
}

TEST_F(SdlInputTest, ReleaseAllCancelsHeldPointersWhereTheyLastWereAndLiftsTheBackKey) {
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
    Feed(Mouse(SDL_MOUSEMOTION, 20, 30));
    Feed(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    PrimaryAfterFrame();
    input.ReleaseAll();
    EXPECT_FALSE(engine.BackKeyHeld());
    EXPECT_TRUE(engine.Animating());  // the cancel waits for the next frame
    // The last motion, at (20, 30) units, is pixel (40, 60). A cancel at the place of the press
    // would give (20, 20) instead.
    EXPECT_EQ(PrimaryAfterFrame(), (Vector2{40, 60}));
    EXPECT_FALSE(Feed(Mouse(SDL_MOUSEMOTION, 50, 50)));  // no longer held
}

/// The real table, driven by SDL mouse events the way a player's hand drags a card.
TEST(SdlInputOnTheTable, AMouseDragThatStopsAtAColumnPutsTheCardThere) {
    DealtTable table;
    // Card 35 lies on 29 in the third column; the seventh column ends with 49.
    const Vector2 start = table.CardAt(35);
    // The distance from card 29 to card 35 is the overlap between two neighbours in a column.
    // Added to the place of 49, it gives the spot where 35 lies as the next card below it.
    const Vector2 target = table.CardAt(49) + Vector2{0, start.y - table.CardAt(29).y};
    SdlInput input(table.engine);
    const auto feed = [&](Uint32 type, Vector2 point) {
        // Mouse positions in SDL are whole numbers, so fractions are cut off. One frame runs after
        // each event so that the table follows every step of the drag.
        input.Handle(Mouse(type, static_cast<int>(point.x), static_cast<int>(point.y)), PHONE_SIZE);
        table.driver.RunFrames(1);
    };
    feed(SDL_MOUSEBUTTONDOWN, start);
    // The eighth step is 8/8 of the way, so the pointer is already on the target before the button
    // is released.
    for (int step = 1; step <= 8; ++step)
        feed(SDL_MOUSEMOTION, start + (target - start) * (static_cast<float>(step) / 8));
    feed(SDL_MOUSEBUTTONUP, target);  // let go without moving again
    table.driver.Execute("run 1");
    const auto state = table.Dump();
    EXPECT_EQ(state["moves"], 1);
    EXPECT_EQ(state["tableau"][6].back(), 35);
}

TEST(SdlInputOnTheTable, ACardHeldWhenTheWindowLosesTheInputStaysWhereItLay) {
    DealtTable table;
    const Vector2 start = table.CardAt(51);  // an exposed card
    SdlInput input(table.engine);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, static_cast<int>(start.x), static_cast<int>(start.y)),
                 PHONE_SIZE);
    table.driver.RunFrames(1);
    input.ReleaseAll();  // the window is minimised with the button still down: no tap
    table.driver.Execute("run 1");
    EXPECT_EQ(table.Dump()["moves"], 0) << "neither a drop nor a tap";
    EXPECT_EQ(table.CardAt(51), start);
}

}  // namespace
}  // namespace velmora
