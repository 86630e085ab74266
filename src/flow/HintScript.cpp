/*
 * Watches the table for a change of position, has a solver judge the new one, and turns the
 * verdict into a marker, a lit move or a run of played moves. A change goes from Watch to Follow,
 * which either steps along the known winning plan or starts a search that ends in Conclude. Hints,
 * undo offers and automatic play then read the same verdict, plan and history depth. Routines
 * spread the work over frames, so the position, touch counts and light numbers tell them whether
 * what they began with still holds.
 */
#include "flow/HintScript.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/ImageHolder.h"
#include "cards/LocationCode.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "solver/TablePosition.h"

namespace velmora {

namespace {

DeckManager& Deck() {
    return MasterScript::Instance()->Deck();
}

void SetText(Object* target, const std::string& value) {
    if (target && target->text) target->text->value = value;
}

}  // namespace

void HintScript::Start() {
    _solver.Reserve(budget);
}

// Watching here as well picks up changes that were not announced through TableChanged. A negative
// _bannerUntil means that no banner is up.
void HintScript::Update() {
    Watch();
    if (_bannerUntil >= 0 &&
        (GetEngine().Clock().Now() >= _bannerUntil || GetEngine().PointerDownCount() != _touchesAtBanner)) {
        HideBanner();
    }
}

void HintScript::TableChanged() {
    if (IsActiveAndEnabled()) Watch();
}

// No position exists during a deal or when the table cannot be read, and what was known is then
// dropped once. An unchanged position costs only the comparison, so calling this several times in
// a frame restarts nothing.
void HintScript::Watch() {
    const GameScript* game = GameScript::Instance();
    std::optional<Position> now;
    if (game && !game->DealInProgress()) now = TablePosition::Read(Deck());
    if (!now) {
        if (_position) Forget();
        return;
    }
    if (!_position || !(*now == *_position)) Follow(*now);
}

// Clearing _searching lets the next Follow start a Search routine again.
void HintScript::OnDisable() {
    Dim();
    _searching = false;
    _showing = false;
}

long HintScript::Depth() {
    const GameScript* game = GameScript::Instance();
    return game ? static_cast<long>(game->undoData.size()) : 0;
}

// With _winnableDepth at 7, undoing to depth 5 lowers it to 5, while undoing from a lost depth 9
// to 8 leaves it at 7; -1 stays -1.
void HintScript::Follow(const Position& position) {
    Dim();
    _lit.reset();
    // A table on the way back, or a new move's, keeps only what was known of the tables before it.
    _winnableDepth = std::min(_winnableDepth, Depth());
    // A move of the plan leaves the rest of the plan standing: no search is needed.
    if (_position && !_plan.empty()) {
        // Positions are compared, not moves, so a planned move made by the player's own hand also
        // keeps the plan.
        Position next = *_position;
        next.Apply(_plan.front());
        if (next == position) {
            _position = position;
            _plan.erase(_plan.begin());
            _winnableDepth = Depth();
            return;
        }
    }
    _position = position;
    _plan.clear();
    _verdict = Verdict::searching;
    // Begin points the solver at the new position even while a Search routine is running; that
    // routine then carries on with it, and _searching keeps a second one from starting.
    _solver.Begin(position, budget);
    ShowMarker();
    if (!_searching) {
        // Set before the start, because the first slice runs inside StartRoutine and may already
        // finish and clear the flag. Set afterwards, it would stay true and block later searches.
        _searching = true;
        StartRoutine(Search());
    }
}

Routine HintScript::Search() {
    // Starting runs the first slice at once, in the frame of the move; then one slice a frame.
    while (!_solver.Step(SLICE_POSITIONS)) co_await Wait(0);
    _searching = false;
    Conclude();
}

void HintScript::Conclude() {
    _verdict = _solver.GetVerdict();
    if (_verdict == Verdict::winnable) {
        _plan = _solver.Solution();
        _winnableDepth = Depth();
    }
    ShowMarker();
    // A hint asked for during the search is answered now, once.
    if (_hintPending) {
        _hintPending = false;
        HideBanner();
        HintFn();
    }
}

void HintScript::ShowMarker() {
    if (!markerTxt) return;
    // While searching, or when the search gave no answer, the marker stays hidden.
    const bool known = _verdict == Verdict::winnable || _verdict == Verdict::lost;
    markerTxt->SetActive(known);
    SetText(markerTxt, _verdict == Verdict::winnable ? WINNABLE_TEXT : NOT_WINNABLE_TEXT);
    if (backOffer) backOffer->SetActive(MovesBackToWinnable() > 0);
}

std::size_t HintScript::MovesBackToWinnable() const {
    // At depth 12 with the last winnable table at depth 9, the answer is 3.
    if (_verdict != Verdict::lost || _winnableDepth < 0 || _winnableDepth >= Depth()) return 0;
    return static_cast<std::size_t>(Depth() - _winnableDepth);
}

void HintScript::BackToWinnable() {
    GameScript* game = GameScript::Instance();
    const std::size_t moves = MovesBackToWinnable();
    if (!game || moves == 0 || game->gameState != GameState::playing || !game->canPressBtns ||
        game->UndoPending())
        return;
    game->UndoMoves(moves);
}

std::optional<SolverMove> HintScript::NextMove() const {
    if (_verdict != Verdict::winnable || _plan.empty()) return std::nullopt;
    return _plan.front();
}

void HintScript::HintFn() {
    const GameScript* game = GameScript::Instance();
    if (!game || game->gameState != GameState::playing || !_position) return;
    // If a light is on at touch count 4 and the button's press makes it 5, DimAfter may dim first
    // and record 5; the match here still plays the move. A later press, at 6, asks for a new hint.
    const long touches = GetEngine().PointerDownCount();
    // The press that put the light out began with a touch; that press plays the lit move.
    if (_lit && (!_litImages.empty() || _touchThatDimmed == touches)) {
        // Copied because _lit is reset before the move is played.
        const SolverMove move = *_lit;
        Dim();
        _lit.reset();
        PlayMove(move);
        return;
    }
    switch (_verdict) {
        case Verdict::searching:
            _hintPending = true;
            ShowBanner(THINKING_TEXT);
            break;
        case Verdict::winnable:
            if (const auto move = NextMove()) Light(*move);
            break;
        case Verdict::lost:
            ShowBanner(MovesBackToWinnable() > 0 ? LOST_BACK_TEXT : LOST_TEXT);
            break;
        case Verdict::unknown:
            ShowBanner(NO_HINT_TEXT);
            break;
    }
}

void HintScript::Light(const SolverMove& move) {
    Dim();
    if (auto* game = GameScript::Instance()) game->helped = true;
    DeckManager& deck = Deck();
    Card* card = TablePosition::CardOfFace(deck, move.face);
    if (!card) return;
    _lit = move;
    // The card and the run lying on it, then where it goes: the exposed card there, or the place.
    if (LocationCode::IsColumn(move.from)) {
        const auto& column = deck.tableauDeckArray[move.from];
        // In a column of 7 with a run of 3, indices 4, 5 and 6 are tinted.
        for (std::size_t i = column.size() - move.count; i < column.size(); ++i) {
            if (Card* inRun = deck.CardAt(column[i])) TintImage(inRun->_imageHolder->overrideImage);
        }
    } else {
        TintImage(card->_imageHolder->overrideImage);
    }
    Card* onto = nullptr;
    Object* place = nullptr;
    if (LocationCode::IsColumn(move.to)) {
        onto = deck.GetLastCardInDeck("Tableau", move.to);
        place = deck.tableauDeck[move.to];
    } else if (LocationCode::IsFoundation(move.to)) {
        onto = deck.GetLastCardInDeck("Foundation", LocationCode::FoundationOf(move.to));
        place = deck.objectiveDeck[static_cast<std::size_t>(LocationCode::FoundationOf(move.to))];
    } else {
        place = deck.freeDeck[static_cast<std::size_t>(LocationCode::FreeCellOf(move.to))];
    }
    TintImage(onto ? onto->_imageHolder->overrideImage : place);
    _touchesWhenLit = GetEngine().PointerDownCount();
    _touchThatDimmed = -1;
    // The light's own number goes to its timer, so that an older timer leaves this light alone.
    StartRoutine(DimAfter(_touchesWhenLit, ++_lights));
}

void HintScript::TintImage(Object* object) {
    if (!object || !object->image) return;
    _litImages.emplace_back(object, object->image->color);
    object->image->color = highlightTint;
}

Routine HintScript::DimAfter(long touches, long light) {
    const double until = GetEngine().Clock().Now() + LIGHT_SECONDS;
    // The small margin keeps rounding in the clock's sums from holding the light for an extra
    // frame.
    while (GetEngine().Clock().Now() < until - 1e-9) {
        if (GetEngine().PointerDownCount() != touches) {
            if (light == _lights && !_litImages.empty()) {
                _touchThatDimmed = GetEngine().PointerDownCount();
                Dim();
            }
            co_return;
        }
        co_await Wait(0);
    }
    // Running out of time also forgets the move, whereas dimming by touch keeps it for the press
    // that follows.
    if (light == _lights) {
        Dim();
        _lit.reset();
    }
}

// Colours go back in reverse order, so an object tinted twice ends with its first, untinted
// colour.
void HintScript::Dim() {
    for (auto it = _litImages.rbegin(); it != _litImages.rend(); ++it) {
        if (it->first->image) it->first->image->color = it->second;
    }
    _litImages.clear();
}

bool HintScript::PlayMove(const SolverMove& move) {
    // Judged on the table as it is now, which may have changed since this frame's Update.
    const auto now = TablePosition::Read(Deck());
    if (!now || !now->IsLegal(move)) return false;
    Card* card = TablePosition::CardOfFace(Deck(), move.face);
    return card && GameScript::Instance()->PlayCardTo(*card, move.to);
}

void HintScript::ShowMeHow() {
    if (_showing) return;
    _showing = true;
    _touchesWhenShown = GetEngine().PointerDownCount();
    if (_verdict == Verdict::searching) ShowBanner(THINKING_TEXT);
    // Forget can clear _showing while the old routine still waits. Left alone, that routine would
    // see the flag set again and play alongside the new one.
    if (_showRoutine) StopRoutine(_showRoutine);
    _showRoutine = StartRoutine(PlayWin());
}

Routine HintScript::PlayWin() {
    while (_showing) {
        co_await Wait(SHOW_STEP_SECONDS);
        GameScript* game = GameScript::Instance();
        if (!_showing || !game || GetEngine().PointerDownCount() != _touchesWhenShown ||
            game->gameState == GameState::gamewon)
            break;
        // Play waits another step while the game is in another state or the search is still
        // running.
        if (game->gameState != GameState::playing || _verdict == Verdict::searching) continue;
        const auto move = NextMove();
        if (!move) {
            ShowBanner(_verdict == Verdict::lost ? LOST_TEXT : NO_HINT_TEXT);
            break;
        }
        // The thinking banner gives way to the play.
        HideBanner();
        // Marked before the move, which may be the win: an assisted win enters no record.
        const bool wasAssisted = game->assisted;
        game->assisted = true;
        if (!PlayMove(*move)) {
            // A refused move leaves the game's assisted mark as it was.
            game->assisted = wasAssisted;
            break;
        }
    }
    _showing = false;
    _showRoutine = 0;
}

void HintScript::ShowBanner(const char* text) {
    if (!banner) return;
    SetText(bannerTxt, text);
    banner->SetActive(true);
    banner->SetAsLastSibling();
    _bannerUntil = GetEngine().Clock().Now() + BANNER_SECONDS;
    // The count at showing is the baseline, so the next touch closes the banner early.
    _touchesAtBanner = GetEngine().PointerDownCount();
}

void HintScript::HideBanner() {
    if (banner) banner->SetActive(false);
    _bannerUntil = -1;
}

// The depth goes too, since it belongs to the history of the table being dropped, and a waiting
// hint is not carried over to the next one.
void HintScript::Forget() {
    Dim();
    _lit.reset();
    _position.reset();
    _plan.clear();
    _verdict = Verdict::unknown;
    _winnableDepth = -1;
    _hintPending = false;
    _showing = false;
    HideBanner();
    ShowMarker();
}

}  // namespace velmora
