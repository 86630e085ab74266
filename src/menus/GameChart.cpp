/*
 * Turns a list of played games into the chart's picture name and its caption. Both take their
 * average from GameHistory::AverageOfLastWins, so the picture and the words agree for the same
 * games and measure.
 */
#include "menus/GameChart.h"

#include "flow/GameHistory.h"
#include "flow/GameScript.h"

namespace velmora {

namespace {

int ValueOf(const PlayedGame& game, GameChart::Measure measure) {
    return measure == GameChart::Measure::time ? game.time : game.moves;
}

char MarkOf(const PlayedGame& game) {
    // Tested first, so a lost game is 'x' even if help was used.
    if (!game.won) return 'x';
    return game.assisted ? 'h' : 'w';
}

}  // namespace

// For moves, an unaided win in 88 followed by a loss after 40 gives "chart/88/88w,40x"; no games
// give "chart/-/".
std::string GameChart::PictureName(const std::vector<PlayedGame>& games, Measure measure) {
    const auto average = GameHistory::AverageOfLastWins(games);
    std::string name = "chart/";
    name += average ? std::to_string(measure == Measure::time ? average->time : average->moves) : "-";
    name += '/';
    for (std::size_t i = 0; i < games.size(); ++i) {
        if (i > 0) name += ',';
        name += std::to_string(ValueOf(games[i], measure)) + MarkOf(games[i]);
    }
    return name;
}

std::string GameChart::AverageText(const std::vector<PlayedGame>& games, Measure measure) {
    const auto average = GameHistory::AverageOfLastWins(games);
    if (!average) return {};
    const std::string value =
        measure == Measure::time ? GameScript::SetTime(average->time) : std::to_string(average->moves);
    if (average->wins == 1) return "Last win: " + value;
    return "Average of last " + std::to_string(average->wins) + " wins: " + value;
}

}  // namespace velmora
