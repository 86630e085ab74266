/*
 * Turns key presses into a focus that walks the piles and a hand of taken cards, and plays the
 * hand through CardMatchScript. OnKey dispatches: Walk moves the focus, while Press takes cards,
 * gives one back or puts the hand down, depending on the hand and on where the focus is. Taken
 * cards stay in their pile's data; the hand is only a list of card indexes, deepest first, with
 * `_handFrom` naming their pile. Update therefore checks the hand against the piles before Draw
 * places the two rings, one for the focus and one for the hand.
 */
#include "ui/KeyboardFocusScript.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "cards/Card.h"
#include "cards/CardMatchScript.h"
#include "cards/DeckManager.h"
#include "cards/ImageHolder.h"
#include "cards/LocationCode.h"
#include "flow/GameScript.h"
#include "flow/HintScript.h"
#include "flow/MasterScript.h"
#include "flow/PanelCode.h"
#include "platform/Engine.h"
#include "ui/SceneScript.h"
#include "ui/TrailCardScript.h"

namespace velmora {

using namespace LocationCode;

namespace {

/// Tab's round: the columns, then the free cells, then the foundations.
constexpr std::array<int, 16> TAB_ORDER{0, 1, 2, 3, 4, 5, 6, 7, 10, 11, 12, 13, 20, 21, 22, 23};

Rect Union(const Rect& a, const Rect& b) {
    return {std::min(a.xMin, b.xMin), std::min(a.yMin, b.yMin), std::max(a.xMax, b.xMax),
            std::max(a.yMax, b.yMax)};
}

}  // namespace

void KeyboardFocusScript::Awake() {
    SceneTree& scene = GetEngine().Scene();
    _handRing = std::make_unique<FocusRing>(scene, GameObject(), "KeyHandRing");
    _focusRing = std::make_unique<FocusRing>(scene, GameObject(), "KeyFocusRing");
}

// Guards taking, putting and sending home, and Update uses it to end a hand. Walking the focus
// doesn't ask it, so the focus still moves while an undo is pending.
bool KeyboardFocusScript::CanTouchTable() const {
    const GameScript& game = *GameScript::Instance();
    return game.gameState == GameState::playing && !game.IsPaused() && !game.UndoPending();
}

bool KeyboardFocusScript::OnKey(KeyPress key) {
    GameScript* game = GameScript::Instance();
    // A panel's keys are its own; the table waits under it.
    if (!game || game->IsPaused() || MasterScript::Instance()->Scenes().MenuSheetOpen()) return false;
    // Kept for the walking keys, which move only if the focus was visible already, and for the
    // default case, which restores it.
    const bool wasShown = _shown;
    _shown = true;
    switch (key) {
        case KeyPress::Left:
        case KeyPress::Right:
        case KeyPress::Up:
        case KeyPress::Down:
        case KeyPress::Tab:
        case KeyPress::ShiftTab:
            // The first key shows where the focus is before it goes anywhere.
            if (wasShown) Walk(key);
            break;
        case KeyPress::Enter:
        case KeyPress::Space:
            Press();
            break;
        case KeyPress::Escape:
            if (_hand.empty()) return false;
            PutBack();
            // Without this the same press would also act as the back key.
            GetEngine().SwallowBackKeyPress();
            break;
        case KeyPress::Home:
            SendHome();
            break;
        case KeyPress::Undo:
            // The hand is let go before the piles change, so that no card stays lifted from the
            // position being undone.
            PutBack();
            game->UndoFn();
            break;
        case KeyPress::Redo:
            PutBack();
            game->RedoFn();
            break;
        case KeyPress::Hint:
            MasterScript::Instance()->Hint().HintFn();
            break;
        case KeyPress::NewGame:
            PutBack();
            game->BottomBtnListener(OpenPanel::Confirm);
            break;
        case KeyPress::Menu:
            PutBack();
            MasterScript::Instance()->Scenes().OpenMenuSheet();
            break;
        default:
            // The digits and Backspace type a deal number; the table has no use for them.
            _shown = wasShown;
            return false;
    }
    return true;
}

void KeyboardFocusScript::Walk(KeyPress key) {
    if (key == KeyPress::Tab || key == KeyPress::ShiftTab) {
        const auto at = std::find(TAB_ORDER.begin(), TAB_ORDER.end(), _focus);
        const std::size_t index =
            at == TAB_ORDER.end() ? 0 : static_cast<std::size_t>(at - TAB_ORDER.begin());
        // A step back is 15 steps forward round the 16 entries, which avoids a negative index:
        // from column 0, (0 + 15) % 16 = 15 is code 23, the last foundation.
        const std::size_t step = key == KeyPress::Tab ? 1 : TAB_ORDER.size() - 1;
        _focus = TAB_ORDER[(index + step) % TAB_ORDER.size()];
        return;
    }
    // The arrows go to the nearest pile that way on the screen, whatever the layout puts there;
    // one straight ahead beats one as near but off to the side.
    const Vector2 way = key == KeyPress::Left    ? Vector2{-1, 0}
                        : key == KeyPress::Right ? Vector2{1, 0}
                        : key == KeyPress::Up    ? Vector2{0, 1}
                                                 : Vector2{0, -1};
    // Read once before the loop, because `_focus` changes during the search and the distances must
    // all start from the same pile.
    const Vector3 from = FocusPoint(_focus);
    float best = 0;
    for (int code : TAB_ORDER) {
        const Vector3 to = FocusPoint(code);
        const float along = (to.x - from.x) * way.x + (to.y - from.y) * way.y;
        const float across = std::abs((to.x - from.x) * way.y - (to.y - from.y) * way.x);
        // This drops the piles behind and the focused pile itself, whose distance is 0. It also
        // keeps every cost above 0, so that `best == 0` can mean that nothing has been found yet.
        // If no pile lies that way, the focus stays.
        if (along <= 0) continue;
        // A pile 100 ahead and 30 aside costs 160, so one 150 straight ahead wins although it is
        // farther away.
        const float cost = along + 2 * across;
        if (best == 0 || cost < best) {
            best = cost;
            _focus = code;
        }
    }
}

bool KeyboardFocusScript::FocusOn(int code) {
    if (std::find(TAB_ORDER.begin(), TAB_ORDER.end(), code) == TAB_ORDER.end()) return false;
    _focus = code;
    _shown = true;
    return true;
}

Object* KeyboardFocusScript::PlaceOf(int code) const {
    const DeckManager& deck = MasterScript::Instance()->Deck();
    if (IsColumn(code)) return deck.tableauDeck.at(static_cast<std::size_t>(code));
    if (IsFreeCell(code)) return deck.freeDeck.at(static_cast<std::size_t>(FreeCellOf(code)));
    return deck.objectiveDeck.at(static_cast<std::size_t>(FoundationOf(code)));
}

Vector3 KeyboardFocusScript::FocusPoint(int code) const {
    const Card* top = TopCard(code);
    return top ? top->GameObject().WorldPosition() : PlaceOf(code)->WorldPosition();
}

Card* KeyboardFocusScript::TopCard(int code) const {
    const DeckManager& deck = MasterScript::Instance()->Deck();
    if (IsColumn(code)) return deck.GetLastCardInDeck("Tableau", code);
    if (IsFreeCell(code))
        return deck.CardAt(deck.freeDeckArray.at(static_cast<std::size_t>(FreeCellOf(code))));
    const auto& foundation = deck.objectiveDeckArray.at(static_cast<std::size_t>(FoundationOf(code)));
    return foundation.empty() ? nullptr : deck.CardAt(foundation.back());
}

void KeyboardFocusScript::Press() {
    if (!CanTouchTable()) return;
    if (_hand.empty()) {
        Take();
    } else if (_focus == _handFrom) {
        GiveBackDeepest();
    } else {
        Put();
    }
}

void KeyboardFocusScript::Take() {
    Card* top = TopCard(_focus);
    if (!top || IsFoundation(_focus)) return;
    const DeckManager& deck = MasterScript::Instance()->Deck();
    if (IsColumn(_focus)) {
        // The longest run a drop could carry, judged as a finger's pick-up judges it.
        const int limit = GameScript::Instance()->CardsTravelCounter(-1);
        // The search starts at the deepest card, so the first run that passes is the longest. With
        // 9, 8, 7, 6 in sequence and a limit of 3, the run from the 9 has four cards and is passed
        // over, and the run from the 8 is taken.
        for (int cardIndex : deck.tableauDeckArray.at(static_cast<std::size_t>(_focus))) {
            std::vector<int> run = deck.RunFrom(*deck.CardAt(cardIndex));
            if (!run.empty() && static_cast<int>(run.size()) <= limit) {
                _hand = std::move(run);
                break;
            }
        }
    } else {
        _hand = {top->sequence};
    }
    // Press compares the focus with this to tell giving back from putting down, and Update
    // compares it with the deepest card's owner.
    _handFrom = _focus;
    for (int cardIndex : _hand) deck.CardAt(cardIndex)->_imageHolder->Effects_LiftCard(true);
}

// With 9, 8, 7 in hand, one press leaves 8, 7 and the next leaves 7, so a player can shorten the
// run before putting it down.
void KeyboardFocusScript::GiveBackDeepest() {
    Card* deepest = MasterScript::Instance()->Deck().CardAt(_hand.front());
    deepest->_imageHolder->Effects_LiftCard(false);
    _hand.erase(_hand.begin());
    if (_hand.empty()) PutBack();
}

// For a column that takes an 8 and a hand of 9, 8, 7, the 9 is refused and then the 8 goes with
// the 7 on it. The loop stops at the first success, so no second run is played.
void KeyboardFocusScript::Put() {
    DeckManager& deck = MasterScript::Instance()->Deck();
    CardMatchScript& match = MasterScript::Instance()->CardMatch();
    // A copy, since DropHand empties `_hand` before the rules are asked.
    const std::vector<int> hand = _hand;
    DropHand();
    bool moved = false;
    if (IsColumn(_focus)) {
        // The whole hand first, then ever shorter runs of its top cards: the rules pick the one
        // that fits (a card moves with the cards on it).
        for (std::size_t from = 0; from < hand.size() && !moved; ++from)
            moved = match.CanPlayToBottom(*deck.CardAt(hand[from]), _focus) != 0;
    } else if (hand.size() == 1) {
        // A cell or a foundation is tried with a single card only; a longer hand counts as not
        // moved and is laid back below.
        Card& card = *deck.CardAt(hand.front());
        moved = IsFreeCell(_focus) ? match.CanPlayToFree(card, FreeCellOf(_focus)) != 0
                                   : match.CanPlayToFoundation(card, FoundationOf(_focus)) != 0;
    }
    if (!moved) {
        GameScript::Instance()->AlignCards(GameScript::EVERY_PILE);
        return;
    }
    GameScript::Instance()->CallAutoMove();
}

void KeyboardFocusScript::SendHome() {
    // This comes before the checks, so the key empties the hand even when no card can go home.
    PutBack();
    if (!CanTouchTable() || IsFoundation(_focus)) return;
    Card* top = TopCard(_focus);
    if (!top) return;
    CardMatchScript& match = MasterScript::Instance()->CardMatch();
    bool moved = false;
    // The foundations are tried in order, and the first that takes the card ends the loop.
    for (int i = 0; i < FOUNDATION_COUNT && !moved; ++i) moved = match.CanPlayToFoundation(*top, i) != 0;
    if (moved) GameScript::Instance()->CallAutoMove();
}

// Unlike DropHand, this lays the piles out again. It does nothing on an empty hand, so the key
// handlers call it without checking.
void KeyboardFocusScript::PutBack() {
    if (_hand.empty()) return;
    DropHand();
    GameScript::Instance()->AlignCards(GameScript::EVERY_PILE);
}

void KeyboardFocusScript::DropHand() {
    const DeckManager& deck = MasterScript::Instance()->Deck();
    // Cards a finger has picked up meanwhile stay lifted in its hand.
    const std::vector<int>& fingers = MasterScript::Instance()->Trail().trailCardsList;
    for (int cardIndex : _hand) {
        if (std::find(fingers.begin(), fingers.end(), cardIndex) == fingers.end())
            deck.CardAt(cardIndex)->_imageHolder->Effects_LiftCard(false);
    }
    _hand.clear();
    // No pile has the code -1, so the focus can't match it while the hand is empty.
    _handFrom = -1;
}

void KeyboardFocusScript::Update() {
    // A touch takes over from the keyboard: the focus goes and the hand is let go.
    const long downs = GetEngine().PointerDownCount();
    // Comparing a running count also notices a touch that began and ended between two frames.
    if (downs != _seenPointerDowns) {
        _seenPointerDowns = downs;
        _shown = false;
        // PutBack would lay out every pile, while a finger may already be holding a card.
        DropHand();
    }
    // A hand never outlasts a pause or a change of the piles under it (an undo, a new deal).
    if (!_hand.empty() &&
        (!CanTouchTable() ||
         MasterScript::Instance()->Deck().CardAt(_hand.front())->ownerDeckIndex != _handFrom))
        PutBack();
    Draw();
}

void KeyboardFocusScript::Draw() {
    const bool onTable =
        _shown && !GameScript::Instance()->IsPaused() && !MasterScript::Instance()->Scenes().MenuSheetOpen();
    if (!onTable) {
        _focusRing->Hide();
        _handRing->Hide();
        return;
    }
    const DeckManager& deck = MasterScript::Instance()->Deck();
    if (_hand.empty()) {
        _handRing->Hide();
    } else {
        // The union starts from a real card, because an empty rectangle would stretch the frame to
        // the origin.
        Rect around = deck.CardAt(_hand.front())->GameObject().WorldRect();
        for (int cardIndex : _hand) around = Union(around, deck.CardAt(cardIndex)->GameObject().WorldRect());
        // Show brings its ring to the front, so the focus ring, shown after this one, lies on top
        // where they overlap.
        _handRing->Show(around, FocusRing::TAKEN);
    }
    const Card* top = TopCard(_focus);
    const bool handHere = !_hand.empty() && _focus == _handFrom;
    // On the hand's own pile the hand ring alone marks the place.
    if (handHere) {
        _focusRing->Hide();
        return;
    }
    _focusRing->Show(top ? top->GameObject().WorldRect() : PlaceOf(_focus)->WorldRect(), FocusRing::FOCUS);
}

}  // namespace velmora
