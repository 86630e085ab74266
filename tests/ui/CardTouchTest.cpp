/*
 * Presses, drags, releases and cancels fingers on cards and checks what the touch handler makes of
 * them. A press may pick up a card with the run below it, moves carry it, and the release is a tap
 * or a drop depending on how far the finger has travelled. The state watched is the handler's
 * isDragging, the trail's cardInHand and trailCardsList, the card's scale and the piles
 * themselves. Most tests lay out a small table with Arrange, act through Pointer or SecondFinger,
 * and compare a snapshot, a location code or a position.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/LocationCode.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "support/GameFixture.h"
#include "ui/CardTouchHandler.h"
#include "ui/SceneScript.h"
#include "ui/TrailCardScript.h"

namespace velmora {
namespace {

// A held card grows to 1.3 times its size and must return to exactly 1 however the touch ends, so
// a wrong scale after a release shows a pick-up that was not undone.
constexpr Vector3 LIFTED{1.3f, 1.3f, 1.3f};
constexpr Vector3 LOWERED{1, 1, 1};

class CardTouchTest : public GameFixture {
protected:
    void SetUp() override {
        // The base boots the game; the deal must then end before a test may rearrange the cards.
        GameFixture::SetUp();
        StartPlaying();
    }

    TrailCardScript& trail() { return master().Trail(); }
    static CardTouchHandler& HandlerOf(const Card& card) {
        return *card.GameObject().GetComponent<CardTouchHandler>();
    }
    static Vector3 Scale(const Card& card) { return card.GameObject().localScale; }
    Vector3 At(std::string_view face) { return CardOf(face).GameObject().localPosition; }

    /// The finger already down moves so that the card's pivot lands on `target` (table units).
    void MoveHeldTo(Vector3 target) {
        // The card follows one event behind. The first move records the point and the second, at
        // the same point, brings the pivot there, so the target is reached only after both.
        const Vector2 point = TableToScreen(target);
        Pointer("move", point);
        Pointer("move", point);
    }

    /// A second finger (pointer 1) beside the driver's finger (pointer 0).
    void SecondFinger(PointerPhase phase, Vector2 point) {
        // These events go straight into the engine's queue and not through the driver, so a frame
        // must run here before their effect can be checked.
        engine().QueuePointer(phase, 1, point);
        Frames(1);
    }

    /// A full table: no empty column and free cells 2 and 3 empty, so three cards may move together.
    static TableSetup FullTable() {
        // The first column is one run from the king down to the nine. The next three each break a
        // run in a different way: equal values, equal colours and a gap. The single cards keep the
        // other columns occupied, and the ace of clubs starts foundation 0. Tests drop into free
        // cells 2 and 3, so those must stay empty here.
        return {.columns = {{"KS", "QH", "JC", "10D", "9S"},
                            {"8D", "8H"},
                            {"7C", "6S"},
                            {"9H", "7S"},
                            {"2D"},
                            {"3D"},
                            {"4D"},
                            {"5D"}},
                .freeCells = {"AS", "2S"},
                .foundationTops = {1}};
    }
};

TEST_F(CardTouchTest, AFingerThatTravelsAtMostFortyUnitsTapsAndFartherDrops) {
    // A tap sends the ace to foundation 0; a drop there finds no pile, and the ace goes back.
    // The pick-up brings the card's pivot under the finger, so where the card ends up says
    // nothing about the gesture: only the finger's own travel does.
    struct Case {
        float dx;
        float dy;
        bool tap;
    };
    // The limit is a straight-line distance and includes 40 itself: (24, -32) is exactly 40 long
    // and still taps, while (-30, 30) is about 42.4 long and drops, though neither axis passes 40.
    const Case cases[] = {
        {40, 0, true}, {-40, 0, true}, {0, -40, true},  {24, -32, true},
        {5, 0, true},  {41, 0, false}, {0, -41, false}, {-30, 30, false},
    };
    for (const Case& c : cases) {
        // Laid out anew for each case, because a tap takes the ace off the column.
        Arrange({.columns = {{"KS", "QH", "JC", "10D", "AH"}}});
        Card& ace = CardOf("AH");
        const Vector3 start = ace.GameObject().localPosition;
        // The finger presses here, 40 units above the pivot. Offsets are added to this point and
        // not to the card's start, so that dx and dy are the finger's whole travel.
        const Vector3 grip = start + Vector3{0, 40, 0};
        Pointer("down", GripPoint(ace));
        MoveHeldTo(grip + Vector3{c.dx, c.dy, 0});
        Pointer("up", TableToScreen(grip + Vector3{c.dx, c.dy, 0}));
        // 20 is the code of foundation 0 and 0 that of the first column. The code is checked right
        // after the release, before any frames are run for the card to slide.
        EXPECT_EQ(ace.ownerDeckIndex, c.tap ? 20 : 0) << "the finger went " << c.dx << ", " << c.dy;
        Step(0.3);
        if (!c.tap) {
            EXPECT_EQ(ace.GameObject().localPosition, start) << "a refused drop puts the card back";
        }
    }
}

// The release comes at the very point of the press, so the distance between the two is zero. On
// the way the finger went 200 across and 140 down from the grip, about 244 units, and that is what
// must count. Were it taken for a tap, the ace would go up to a foundation.
TEST_F(CardTouchTest, AFingerThatWentFarAndCameBackDropsTheCard) {
    Arrange({.columns = {{"KS", "QH", "JC", "10D", "AH"}}});
    Card& ace = CardOf("AH");
    const Vector3 start = ace.GameObject().localPosition;
    Pointer("down", GripPoint(ace));
    MoveHeldTo(start + Vector3{200, -100, 0});
    const Vector2 whereItTouched = TableToScreen(start + Vector3{0, 40, 0});
    Pointer("move", whereItTouched);
    Pointer("up", whereItTouched);
    EXPECT_EQ(ace.ownerDeckIndex, 0) << "carried away and brought back is no tap";
}

// Cancels a touch at three moments: just after the press, in the middle of a drag, and on a
// button. An ace is used because a tap would send it to a foundation, so a cancel mistaken for a
// release would show in its location code.
TEST_F(CardTouchTest, ATouchTheSystemTakesAwayMovesNothingAndClicksNothing) {
    Arrange({.columns = {{"KS", "AH"}}});
    Card& ace = CardOf("AH");
    const Vector3 start = ace.GameObject().localPosition;
    const auto at = [](const char* verb, Vector2 p) {
        return std::string(verb) + " " + std::to_string(p.x) + " " + std::to_string(p.y);
    };
    Do(at("finger 2 down", GripPoint(ace)));  // a tap would send the ace up
    Do(at("finger 2 cancel", GripPoint(ace)));
    Step(0.3);
    EXPECT_EQ(ace.ownerDeckIndex, 0);
    EXPECT_EQ(ace.GameObject().localPosition, start);
    EXPECT_EQ(Scale(ace), LOWERED);
    EXPECT_EQ(trail().cardInHand, -1);
    EXPECT_EQ(game().totalMoves, 0);

    Pointer("down", GripPoint(ace));
    MoveHeldTo(start + Vector3{200, -300, 0});
    // Finger 0 is the one the pointer commands move, so this cancels the drag begun above.
    Do(at("finger 0 cancel", TableToScreen(start + Vector3{200, -300, 0})));
    Step(0.3);
    EXPECT_EQ(ace.GameObject().localPosition, start) << "a card in mid-drag goes back";

    const Object& sound = *engine().Scene().FindByName("SoundButton");
    const Rect rect = sound.WorldRect();
    const Vector2 centre = engine().WorldToScreen({(rect.xMin + rect.xMax) / 2, (rect.yMin + rect.yMax) / 2});
    // Both reads give the same default, so a setting that was never stored still compares equal
    // unless the touch writes it.
    const int sounds = PrefInt(PreferenceKeys::SOUNDS, 1);
    Do(at("finger 1 down", centre));
    Do(at("finger 1 cancel", centre));
    EXPECT_EQ(PrefInt(PreferenceKeys::SOUNDS, 1), sounds) << "a cancelled touch clicks no button";
}

TEST_F(CardTouchTest, TheCardInHandIsDrawnAboveTheBottomBar) {
    Arrange({.columns = {{"KS", "AH"}}});
    Card& ace = CardOf("AH");
    Pointer("down", GripPoint(ace));
    const Object& bar = *engine().Scene().FindByName("BottomBar");
    // Walks up the parents from a drawn object, so anything nested inside the bar or the card
    // counts as part of it. An id that finds no object gives false.
    const auto within = [&](ObjectId id, const Object& ancestor) {
        for (const Object* object = engine().Scene().Find(id); object; object = object->Parent()) {
            if (object == &ancestor) return true;
        }
        return false;
    };
    MoveHeldTo(At("AH") + Vector3{0, -1000, 0});  // down over the bar
    std::ptrdiff_t lastBar = -1;
    std::ptrdiff_t firstCard = -1;
    const DrawList list = engine().BuildDrawList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // The last entry of the bar is compared with the first entry of the card, so every part of
        // the card must come after every part of the bar. Both start at -1, which makes the checks
        // below fail if either is not drawn at all.
        if (within(list[i].object, bar)) lastBar = static_cast<std::ptrdiff_t>(i);
        if (firstCard < 0 && within(list[i].object, ace.GameObject()))
            firstCard = static_cast<std::ptrdiff_t>(i);
    }
    ASSERT_GE(lastBar, 0);
    EXPECT_GT(firstCard, lastBar) << "the card over the bar is drawn after it";
}

// Three moves show the delay: after the first the card is still at its start, after the second it
// is at the first point, and after the third at the second point. The helpers that send each move
// twice depend on this.
TEST_F(CardTouchTest, TheFirstDragEventOnlyRecordsAndEachLaterOnePlacesThePivotWhereThePreviousWas) {
    Arrange({.columns = {{"KS", "AH"}}});
    Card& ace = CardOf("AH");
    const Vector3 start = ace.GameObject().localPosition;
    const Vector3 first = start + Vector3{100, -50, 0};
    const Vector3 second = start + Vector3{200, -80, 0};
    Pointer("down", GripPoint(ace));
    Pointer("move", TableToScreen(first));
    EXPECT_EQ(ace.GameObject().localPosition, start);
    Pointer("move", TableToScreen(second));
    EXPECT_EQ(ace.GameObject().localPosition, first);
    Pointer("move", TableToScreen(second + Vector3{10, 10, 0}));
    EXPECT_EQ(ace.GameObject().localPosition, second);
}

TEST_F(CardTouchTest, APressPicksUpAMovableRunWithinTheTravelLimitAndLiftsIt) {
    struct Case {
        const char* pressed;
        bool picked;
        // The expected length of trailCardsList, which counts the pressed card itself: the nine
        // alone gives 1, and the jack with the ten and nine gives 3. A card from a free cell gives
        // 0 although it is picked up.
        std::size_t trail;
    };
    const Case cases[] = {
        {"9S", true, 1},  {"10D", true, 2}, {"JC", true, 3},
        {"QH", false, 0},                                      // a run of four over a limit of three
        {"8D", false, 0}, {"7C", false, 0}, {"9H", false, 0},  // equal values, equal colours, a gap
        {"AS", true, 0},                                       // a free-cell card, with no trail
        {"AC", false, 0},                                      // a foundation card
    };
    for (const Case& c : cases) {
        Arrange(FullTable());
        Card& card = CardOf(c.pressed);
        const TableSnapshot before = Snapshot();
        // The count is compared with this later, not with zero, because the taps of earlier cases
        // may have left entries.
        const std::size_t entries = game().undoData.size();
        // Taken before the press, so that a picked card is released at the very point where it was
        // pressed, which is a tap.
        const Vector2 grip = GripPoint(card);
        Pointer("down", grip);
        EXPECT_EQ(HandlerOf(card).isDragging, c.picked) << c.pressed;
        EXPECT_EQ(trail().trailCardsList.size(), c.trail) << c.pressed;
        EXPECT_EQ(trail().cardInHand, c.picked ? card.sequence : -1) << c.pressed;
        EXPECT_EQ(Scale(card), c.picked ? LIFTED : LOWERED) << c.pressed;
        for (int cardIndex : trail().trailCardsList)
            EXPECT_EQ(deck().CardAt(cardIndex)->GameObject().localScale, LIFTED) << c.pressed;
        if (LocationCode::IsFreeCell(card.ownerDeckIndex)) {
            EXPECT_EQ(DrawingOrder().back(), card.sequence)
                << c.pressed << " is brought to the front at once";
        }
        // The release empties the trail, so a copy is needed to check afterwards that each card of
        // the run was lowered.
        const std::vector<int> held = trail().trailCardsList;
        Vector2 release = grip;
        if (!c.picked) {
            const Vector3 start = card.GameObject().localPosition;
            // For a refused card the finger goes on to an empty free cell. Had the card been
            // picked up after all, it would follow the finger, and the release could change the
            // piles.
            MoveHeldTo(deck().GetFreeDeckY(3));
            release = TableToScreen(deck().GetFreeDeckY(3));
            EXPECT_EQ(card.GameObject().localPosition, start) << c.pressed << " does not follow the finger";
        }

        Pointer("up", release);
        EXPECT_EQ(trail().cardInHand, -1) << c.pressed;
        EXPECT_TRUE(trail().trailCardsList.empty()) << c.pressed;
        EXPECT_EQ(Scale(card), LOWERED) << c.pressed;
        for (int cardIndex : held)
            EXPECT_EQ(deck().CardAt(cardIndex)->GameObject().localScale, LOWERED) << c.pressed;
        if (!c.picked) {
            EXPECT_EQ(Snapshot(), before) << c.pressed << ": a refused pick-up makes no drop or tap either";
            EXPECT_EQ(game().undoData.size(), entries) << c.pressed;
        }
    }
}

// Each card of the run hangs 25 units below the one before, so with the jack at y -500 the ten is
// at -525 and the nine at -550. The three must also be the last ones drawn, the grabbed card
// first, so that each lower card covers the one above it.
TEST_F(CardTouchTest, TheRunInHandHangsBelowTheGrabbedCardOverEveryOtherCard) {
    Arrange({.columns = {{"KS", "QH", "JC", "10D", "9S"}, {"8D"}}});
    Pointer("down", GripPoint(CardOf("JC")));
    MoveHeldTo({150, -500, 0});
    EXPECT_EQ(At("JC"), (Vector3{150, -500, 0}));
    EXPECT_EQ(At("10D"), (Vector3{150, -525, 0}));
    EXPECT_EQ(At("9S"), (Vector3{150, -550, 0}));
    const std::vector<int> order = DrawingOrder();
    EXPECT_EQ((std::vector<int>(order.end() - 3, order.end())),
              (std::vector<int>{CardOf("JC").sequence, CardOf("10D").sequence, CardOf("9S").sequence}));
}

TEST_F(CardTouchTest, NothingIsPickedUpUnlessTheGameIsPlaying) {
    const GameState states[] = {GameState::pausing, GameState::gameover, GameState::gamewon,
                                GameState::gameAuto};
    for (GameState state : states) {
        // One card from a column and one from a free cell, since the two are picked up
        // differently; both can be taken while the game is playing.
        for (const char* face : {"9S", "AS"}) {
            Arrange(FullTable());
            const TableSnapshot before = Snapshot();
            Card& card = CardOf(face);
            const Vector3 start = card.GameObject().localPosition;
            // The state is set directly, after the layout has settled, so that nothing but the
            // state differs from a press that would succeed.
            game().gameState = state;
            Pointer("down", GripPoint(card));
            EXPECT_FALSE(HandlerOf(card).isDragging) << face << " while " << GameStateName(state);
            EXPECT_EQ(trail().cardInHand, -1) << face << " while " << GameStateName(state);
            MoveHeldTo(deck().GetFreeDeckY(3));
            EXPECT_EQ(card.GameObject().localPosition, start) << face << " while " << GameStateName(state);
            Pointer("up", TableToScreen(deck().GetFreeDeckY(3)));
            EXPECT_EQ(Snapshot(), before) << face << " while " << GameStateName(state);
            // Put back so that the next layout is made in normal play.
            game().gameState = GameState::playing;
        }
    }
}

TEST_F(CardTouchTest, OneFingerAtATime) {
    Arrange(FullTable());
    Card& held = CardOf("9S");
    Card& other = CardOf("2D");
    const TableSnapshot before = Snapshot();
    Pointer("down", GripPoint(held));
    ASSERT_EQ(trail().cardInHand, held.sequence);

    // A second finger on another card picks nothing up, and its release makes no tap.
    const Vector2 otherGrip = GripPoint(other);
    // The two of diamonds could be taken if no other card were in hand, so only the first finger's
    // hold explains the refusal.
    SecondFinger(PointerPhase::Down, otherGrip);
    EXPECT_FALSE(HandlerOf(other).isDragging);
    EXPECT_EQ(trail().cardInHand, held.sequence);
    SecondFinger(PointerPhase::Move, TableToScreen(deck().GetFreeDeckY(2)));
    SecondFinger(PointerPhase::Up, TableToScreen(deck().GetFreeDeckY(2)));
    EXPECT_EQ(Snapshot(), before);

    // Nor does a second finger on the held card itself: the first finger keeps it.
    const Vector3 heldAt = held.GameObject().localPosition;
    SecondFinger(PointerPhase::Down, GripPoint(held));
    // Sent twice, since a single move would only be recorded and could not show whether the card
    // follows the second finger.
    SecondFinger(PointerPhase::Move, TableToScreen(heldAt + Vector3{0, -200, 0}));
    SecondFinger(PointerPhase::Move, TableToScreen(heldAt + Vector3{0, -200, 0}));
    EXPECT_EQ(held.GameObject().localPosition, heldAt) << "the card stays with the first finger";
    SecondFinger(PointerPhase::Up, TableToScreen(heldAt + Vector3{0, -200, 0}));
    EXPECT_EQ(Snapshot(), before) << "the second finger's release makes no tap";
    EXPECT_TRUE(HandlerOf(held).isDragging);
    EXPECT_EQ(trail().cardInHand, held.sequence);

    // The first finger still drops its card.
    MoveHeldTo(deck().GetFreeDeckY(3));
    Pointer("up", TableToScreen(deck().GetFreeDeckY(3)));
    // 13 is the code of free cell 3, where the first finger let go.
    EXPECT_EQ(held.ownerDeckIndex, 13);
}

TEST_F(CardTouchTest, AThumbThatTouchesAndLiftsLeavesTheDragToTheFirstFinger) {
    // A thumb resting on the bare table beside the drag, in either orientation: the card stays
    // in the first finger's hand, and only that finger's release drops it.
    for (const char* device : {"portrait", "landscape-left"}) {
        SCOPED_TRACE(device);
        Do(std::string("device ") + device);
        // Half a second of frames passes before the cards are laid out, so that they are placed
        // for the new orientation.
        Step(0.5);
        Arrange(FullTable());
        // The count is compared from here because the first orientation already ends with one
        // move.
        const int movesBefore = game().totalMoves;
        Card& held = CardOf("9S");
        const Vector2 thumb = TableToScreen(deck().GetDeckMaxY(4) + Vector3{0, -250, 0});
        // The thumb must not lie on a card or a button, or the test would check something else
        // than a touch on the bare table.
        ASSERT_EQ(engine().HitTest(thumb)->Name(), "Background") << "the thumb lies on the bare table";
        Pointer("down", GripPoint(held));
        MoveHeldTo(held.GameObject().localPosition + Vector3{60, -150, 0});
        SecondFinger(PointerPhase::Down, thumb);
        SecondFinger(PointerPhase::Up, thumb);
        // Frames are run before the checks, so that a drop which came late would still be seen.
        Step(0.5);
        EXPECT_TRUE(HandlerOf(held).isDragging);
        EXPECT_EQ(trail().cardInHand, held.sequence);
        EXPECT_EQ(game().totalMoves, movesBefore);
        MoveHeldTo(deck().GetFreeDeckY(2));
        Pointer("up", TableToScreen(deck().GetFreeDeckY(2)));
        EXPECT_EQ(held.ownerDeckIndex, LocationCode::FIRST_FREE_CELL + 2);
        EXPECT_EQ(game().totalMoves, movesBefore + 1) << "one move, by the first finger's release";
    }
}

TEST_F(CardTouchTest, ACardInHandGoesHomeWhenTheGamePauses) {
    // Whatever pauses the game under a held card puts it back as a cancelled touch does, and the
    // finger's later release moves nothing behind the panel.
    const auto centreOf = [this](const char* name) {
        const Rect rect = engine().Scene().FindByName(name)->WorldRect();
        return engine().WorldToScreen({(rect.xMin + rect.xMax) / 2, (rect.yMin + rect.yMax) / 2});
    };
    struct Case {
        const char* what;
        std::function<void()> pause;
    };
    const Case cases[] = {
        {"a second finger taps Settings on the menu sheet",
         [&] {
             SecondFinger(PointerPhase::Down, centreOf("MenuButton"));
             SecondFinger(PointerPhase::Up, centreOf("MenuButton"));
             SecondFinger(PointerPhase::Down, centreOf("SettingsButton"));
             SecondFinger(PointerPhase::Up, centreOf("SettingsButton"));
         }},
        {"the game goes to the background and back",
         [&] {
             engine().PauseApplication();
             engine().ResumeApplication();
         }},
        {"the leaderboard's own panel comes up over the table",
         [&] { master().Scenes().LeaderboardPanel->SetActive(true); }},
        {"a second finger taps Help on the menu sheet in the frame the first lets go",
         [&] {
             SecondFinger(PointerPhase::Down, centreOf("MenuButton"));
             SecondFinger(PointerPhase::Up, centreOf("MenuButton"));
             SecondFinger(PointerPhase::Down, centreOf("HelpButton"));
             // Both releases are queued before a single frame is run, the second finger's first.
             // The click that opens the panel and the drop of the card thus meet in one frame, and
             // the card must still go home.
             engine().QueuePointer(PointerPhase::Up, 1, centreOf("HelpButton"));
             engine().QueuePointer(PointerPhase::Up, 0, TableToScreen(deck().GetFreeDeckY(2)));
             Frames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Arrange(FullTable());
        const TableSnapshot before = Snapshot();
        Card& held = CardOf("9S");
        const Vector3 home = held.GameObject().localPosition;
        Pointer("down", GripPoint(held));
        MoveHeldTo(deck().GetFreeDeckY(2));
        c.pause();
        // Gives the card time to slide back before its position is compared.
        Step(0.5);
        EXPECT_EQ(trail().cardInHand, -1);
        EXPECT_EQ(Scale(held), LOWERED);
        EXPECT_EQ(held.GameObject().localPosition, home);
        MoveHeldTo(deck().GetFreeDeckY(2));
        Pointer("up", TableToScreen(deck().GetFreeDeckY(2)));
        EXPECT_EQ(Snapshot(), before) << "no move behind the panel";
        EXPECT_EQ(game().totalMoves, 0);
        // Takes down whatever the case has opened and lifts the pause, so that the next one starts
        // in play. The leaderboard panel is hidden by its own line, as the case shows it directly.
        master().Scenes().HideDialogPanels();
        master().Scenes().LeaderboardPanel->SetActive(false);
        game().RemovePause();
    }
}

TEST_F(CardTouchTest, WithTapMoveOffAShortReleasePutsTheCardsBackInLine) {
    engine().Store().SetInt(PreferenceKeys::TAP_MOVE, 0);
    // The jack brings a run of three with it and the ace comes from a free cell, so both kinds of
    // pick-up must find their way back.
    for (const char* face : {"JC", "AS"}) {
        Arrange(FullTable());
        const TableSnapshot before = Snapshot();
        std::vector<Vector3> positions;
        // Stored in the order of cardsList and looked up below by sequence, which works because a
        // card's sequence is its place in that list. All 52 cards are compared, not just those
        // that were held.
        for (const Card* card : deck().cardsList) positions.push_back(card->GameObject().localPosition);
        Card& card = CardOf(face);
        Pointer("down", GripPoint(card));
        MoveHeldTo(card.GameObject().localPosition + Vector3{30, -10, 0});
        Pointer("up", TableToScreen(card.GameObject().localPosition));
        EXPECT_EQ(Snapshot(), before) << face;
        Step(0.3);
        for (const Card* each : deck().cardsList) {
            EXPECT_EQ(each->GameObject().localPosition, positions[static_cast<std::size_t>(each->sequence)])
                << face << " moved card " << each->sequence;
        }
    }
}

// The seven is moved to column 1 and picked up there, and then an undo takes it back to column 0
// while the finger still holds it. Its location code no longer matches the one it had at the
// press, so the release over an empty free cell must do nothing.
TEST_F(CardTouchTest, AReleaseActsOnlyOnACardStillLyingWhereItWasPickedUp) {
    Arrange({.columns = {{"KS", "7C"}, {"8H"}}});
    const TableSnapshot before = Snapshot();
    const Vector3 home = At("7C");
    Do("drag " + Key("7C") + " col1");
    Card& seven = CardOf("7C");
    Pointer("down", GripPoint(seven));
    MoveHeldTo(deck().GetFreeDeckY(0));
    game().UndoFn();  // takes the seven back to column 0 under the finger
    Frames(6);
    // Makes sure the undo really happened under the finger; otherwise the check after the release
    // would prove nothing.
    ASSERT_EQ(Snapshot(), before);
    Pointer("up", TableToScreen(deck().GetFreeDeckY(0)));
    EXPECT_EQ(Snapshot(), before) << "the release moved nothing";
    // The undo used up the entry of the first drag, so an entry here could only come from the
    // release.
    EXPECT_TRUE(game().undoData.empty());
    EXPECT_EQ(Scale(seven), LOWERED);
    Step(0.3);
    // The home position was noted before the first drag, so the seven must end in column 0 on the
    // screen too, not only in the piles.
    EXPECT_EQ(seven.GameObject().localPosition, home);
}

}  // namespace
}  // namespace velmora
