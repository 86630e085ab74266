#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "solver/Solver.h"

namespace velmora {

class Object;

/// Knows, after every move, whether the deal on the table can still be won: a search runs a
/// slice per frame until its verdict, which a quiet marker near the score shows. The Hint
/// button lights the next move of a win (a second press while it is lit plays it), and
/// "Show me how" plays the whole win from here, one move every 0.4 s, until a touch.
class HintScript : public Component {
public:
    /// Positions looked at per frame: well inside a frame's time on a phone.
    static constexpr long SLICE_POSITIONS = 1000;
    /// Positions kept before a position is called unknown: about 64 MB at most (112 bytes a
    /// position and 8 MB of hashes of those met). Room for the positions is made when the game
    /// starts, so no slice waits on moving them, and is taken as a search fills it; the hashes'
    /// table is made for each pass of a search, a few hundred KB for the easy deals. A phone spares that
    /// beside the game's own 100-odd MB, and as a browser tab never gives memory back, it is also the most
    /// the search ever keeps. The hardest classic deals of 1..32,000 need up to 312,000.
    static constexpr long GAME_BUDGET = 500'000;
    static constexpr double LIGHT_SECONDS = 1.0;
    static constexpr double SHOW_STEP_SECONDS = 0.4;
    static constexpr double BANNER_SECONDS = 2.5;
    static constexpr const char* LOST_TEXT = "No winning move left: undo to go back";
    static constexpr const char* WINNABLE_TEXT = "Winnable";
    static constexpr const char* NOT_WINNABLE_TEXT = "Unwinnable";
    static constexpr const char* NO_HINT_TEXT = "No hint found from here";
    static constexpr const char* THINKING_TEXT = "Still thinking about this deal";
    static constexpr const char* BACK_TEXT = "Go back";
    static constexpr const char* LOST_BACK_TEXT = "No winning move left: tap Go back";

    /// The table's highlight: laid over the card to move and over its destination.
    Color highlightTint{1.0f, 0.86f, 0.35f, 1};
    Object* markerTxt = nullptr;
    /// Beside the marker on a lost table: takes the game back to the last winnable table.
    Object* backOffer = nullptr;
    Object* banner = nullptr;
    Object* bannerTxt = nullptr;
    long budget = GAME_BUDGET;

    /// Room for the search's positions is made at the start, not in the frame of the first move.
    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// Called as soon as a move or an undo has changed the piles, so that the marker never
    /// speaks of the table that was there before (the next Update would be a frame late).
    void TableChanged();

    /// The Hint button.
    void HintFn();
    /// Plays the win from the position on the table until a touch stops it.
    void ShowMeHow();
    bool ShowingHowToWin() const { return _showing; }

    /// The verdict on the position now on the table (searching until it is known).
    Verdict CurrentVerdict() const { return _verdict; }
    /// The next move of a win from the table's position, once it is known.
    std::optional<SolverMove> NextMove() const;
    /// The move the Hint button lights now, if any.
    std::optional<SolverMove> LitMove() const { return _lit; }
    /// Plays a move as a finger would, through the table's own rules; false when refused.
    bool PlayMove(const SolverMove& move);
    /// How many undos take a lost table back to the last table of this game known winnable; 0
    /// when the table is not known lost or no earlier table is known winnable.
    std::size_t MovesBackToWinnable() const;
    /// The offer beside the verdict: undoes the moves since the last winnable table, each charged
    /// as an undo.
    void BackToWinnable();

private:
    Solver _solver;
    std::optional<Position> _position;
    Verdict _verdict = Verdict::unknown;
    /// The history's length at the last table known winnable on the way to this one, or -1.
    /// Every table before a winnable one on the way is winnable too (its moves lead there), so
    /// one number keeps the verdicts of the whole way.
    long _winnableDepth = -1;
    /// The moves of a win from `_position`, while the verdict is winnable.
    std::vector<SolverMove> _plan;
    bool _searching = false;
    bool _hintPending = false;
    std::optional<SolverMove> _lit;
    std::vector<std::pair<Object*, Color>> _litImages;
    long _touchesWhenLit = 0;
    /// Lights lit so far. A light's timer puts out only its own light: keys make no touches, so
    /// a quick player's next hint may be lit within the last one's second with no touch between.
    long _lights = 0;
    /// The touch that put the light out, so that the press it began may still play the move.
    long _touchThatDimmed = -1;
    bool _showing = false;
    RoutineId _showRoutine = 0;
    long _touchesWhenShown = 0;
    double _bannerUntil = -1;
    long _touchesAtBanner = 0;

    void Watch();
    /// The length of the game's history, which names the table's place on the way from the deal.
    static long Depth();
    void Follow(const Position& position);
    void Conclude();
    void ShowMarker();
    void Light(const SolverMove& move);
    void Dim();
    void TintImage(Object* object);
    void ShowBanner(const char* text);
    void HideBanner();
    void Forget();
    Routine Search();
    Routine DimAfter(long touches, long light);
    Routine PlayWin();
};

}  // namespace velmora
