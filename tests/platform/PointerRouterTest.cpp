/*
 * Checks which object a screen point hits, which component receives the pointer's events, and when
 * a button clicks. Each event is queued and followed by a frame, and the receiving recorder writes
 * it to the fixture's journal, so a test compares the whole sequence at once. Button tests count
 * callbacks instead. Later objects lie on top of earlier siblings, and pixel y grows downwards
 * while world y grows upwards.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/EngineFixture.h"
#include "support/CaseName.h"

namespace velmora {
namespace {

using Journal = std::vector<std::string>;

/// Takes pointer events and writes them as "<object>.<event> x,y" (screen pixels).
class PointerRecorder : public Component {
public:
    bool ReceivesPointer() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override { Note("down", event); }
    void OnBeginDrag(const PointerEvent& event) override { Note("begin", event); }
    void OnDrag(const PointerEvent& event) override { Note("drag", event); }
    void OnPointerUp(const PointerEvent& event) override { Note("up", event); }

private:
    void Note(const char* what, const PointerEvent& event) {
        // The journal is shared through a static pointer, and an event that comes while none is
        // set is left out.
        if (!HookRecorder::journal) return;
        HookRecorder::journal->push_back(GameObject().Name() + "." + what + " " +
                                         std::to_string(static_cast<int>(event.screenPosition.x)) + "," +
                                         std::to_string(static_cast<int>(event.screenPosition.y)));
    }
};

/// The screen is 720 x 1280 pixels, one per unit: world (0, 0) is pixel (360, 640).
class PointerTest : public EngineFixture {
public:
    // The image is what makes a card drawn and hit; it is centred on its position, so it reaches
    // 50 units to each side and 75 up and down.
    Object& Card(const std::string& name, Vector3 position, Object* parent = nullptr) {
        Object& card = Make({.name = name, .position = position, .size = {100, 150}}, parent);
        card.image = ImageData{.picture = engine.Pictures().Get("card")};
        return card;
    }
    void Pointer(PointerPhase phase, Vector2 screen) {
        engine.QueuePointer(phase, 0, screen);
        // The frame handles the queued event, so a test sees its effects before it sends the next
        // one.
        Frames(1);
    }
};

TEST_F(PointerTest, TheTopmostShownTargetIsHitAndBringingToFrontChangesIt) {
    Object& under = Card("under", {0, 0, 0});
    Object& over = Card("over", {30, 0, 0});
    Object& passThrough = Card("glass", {0, 0, 0});
    passThrough.image->raycastTarget = false;
    Card("hidden", {0, 0, 0}).SetActive(false);
    // Pixel 370 is world x 10, inside both cards (-50 to 50 and -20 to 80), and the later one
    // wins. Pixel 320 is x -40, which lies on the lower card alone, and 500 is x 140, beyond both.
    // The glass is above them at the centre but takes no hits.
    EXPECT_EQ(engine.HitTest({370, 640}), &over);
    EXPECT_EQ(engine.HitTest({320, 640}), &under);
    EXPECT_EQ(engine.HitTest({500, 640}), nullptr);
    under.SetAsLastSibling();
    EXPECT_EQ(engine.HitTest({370, 640}), &under);
    const DrawList drawn = engine.BuildDrawList();
    ASSERT_EQ(drawn.size(), 3u);  // the glass is drawn, the hidden card is not
    // Drawing follows the same order as hitting: the last entry is the one on top.
    EXPECT_EQ(drawn.back().object, under.Id());
}

TEST_F(PointerTest, APointerBubblesUpToTheNearestReceiver) {
    Object& pile = Make({.name = "pile", .size = {300, 300}});
    pile.AddComponent<PointerRecorder>();
    Object& card = Card("card", {0, 0, 0}, &pile);
    // The pip is hit first, but neither it nor the card has a receiver, so the event climbs two
    // levels to the pile.
    Card("pip", {0, 0, 0}, &card);
    Pointer(PointerPhase::Down, {360, 640});
    Pointer(PointerPhase::Up, {361, 641});
    EXPECT_EQ(journal, (Journal{"pile.down 360,640", "pile.up 361,641"}));
}

TEST_F(PointerTest, ADragBeginsPastTheThresholdAndStaysWithThePressedObject) {
    Card("card", {0, 0, 0}).AddComponent<PointerRecorder>();
    Card("other", {300, 0, 0}).AddComponent<PointerRecorder>();
    Pointer(PointerPhase::Down, {360, 640});
    Pointer(PointerPhase::Move, {365, 645});  // under the threshold: no drag yet
    // This is 10 pixels from the press, though only about 7.07 from the last move, the same
    // distance that was too short before. One move gives both the begin and the first drag.
    Pointer(PointerPhase::Move, {360, 650});
    Pointer(PointerPhase::Move, {660, 640});  // over the other card: still this one's drag
    EXPECT_EQ(engine.PointerScreenPosition(), (Vector2{660, 640}));
    Pointer(PointerPhase::Up, {660, 640});
    EXPECT_EQ(journal, (Journal{"card.down 360,640", "card.begin 360,650", "card.drag 360,650",
                                "card.drag 660,640", "card.up 660,640"}));
}

TEST_F(PointerTest, EventsForADestroyedTargetAreDropped) {
    Object& card = Card("card", {0, 0, 0});
    card.AddComponent<PointerRecorder>();
    Pointer(PointerPhase::Down, {360, 640});
    // The press is still held by the card when it goes, so the move and the up have nobody to
    // reach and must not touch the dead object.
    engine.Scene().Destroy(card);
    Pointer(PointerPhase::Move, {400, 700});
    Pointer(PointerPhase::Up, {400, 700});
    EXPECT_EQ(journal, (Journal{"card.down 360,640"}));
}

struct ClickCase {
    const char* what;
    bool interactable;
    Vector2 up;
    int clicks;
    // The default lets the cases that end with a plain up leave the phase out.
    PointerPhase release = PointerPhase::Up;
    friend void PrintTo(const ClickCase& c, std::ostream* out) { *out << c.what; }
};

class ButtonClickTest : public PointerTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, AButtonClicksOnlyWhenTheUpLandsOnIt) {
    int clicks = 0;
    int otherClicks = 0;
    Object& button = Make({.name = "button", .size = {200, 100}});
    button.button = ButtonData{.interactable = GetParam().interactable, .onClick = [&] { ++clicks; }};
    // The label covers the button's centre, so the press at (360, 640) lands on the child and
    // still has to count for the button.
    Object& label = Make({.name = "label", .size = {50, 20}}, &button);
    label.image = ImageData{.picture = engine.Pictures().Get("label")};
    Object& other = Make({.name = "other", .position = {0, 300, 0}, .size = {200, 100}});
    other.button = ButtonData{.onClick = [&] { ++otherClicks; }};
    Pointer(PointerPhase::Down, {360, 640});
    Pointer(GetParam().release, GetParam().up);
    EXPECT_EQ(clicks, GetParam().clicks);
    EXPECT_EQ(otherClicks, 0);
}

// With the button's centre at pixel (360, 640), (440, 600) is 80 right and 40 up: inside the
// button's 200 x 100 but off the 50 x 20 label. The other button is 300 units higher, at pixel y
// 340; releasing there clicks neither of them. A cancel ends the press without a click even over
// the button.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonClickTest,
                         ::testing::Values(ClickCase{"UpOnIt", true, {440, 600}, 1},
                                           ClickCase{"UpOnItsChild", true, {365, 645}, 1},
                                           ClickCase{"UpOffIt", true, {360, 900}, 0},
                                           ClickCase{"UpOnAnotherButton", true, {360, 340}, 0},
                                           ClickCase{"NotInteractable", false, {360, 640}, 0},
                                           ClickCase{
                                               "CanceledOnIt", true, {360, 640}, 0, PointerPhase::Cancel}),
                         NameFromWhat());

}  // namespace
}  // namespace velmora
