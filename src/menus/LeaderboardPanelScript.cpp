/*
 * Fills a panel of text rows from two sources and then shows it: win reports from the games
 * service, best games from the high-score list. Opening reads both afresh, so the texts hold what
 * was true at that moment and do not follow later changes. Rows without data show a placeholder.
 */
#include "menus/LeaderboardPanelScript.h"

#include "cards/SoundManagerScript.h"
#include "flow/MasterScript.h"
#include "menus/GPGSScript.h"
#include "platform/Engine.h"
#include "platform/LocalGamesService.h"
#include "platform/Object.h"

namespace velmora {

namespace {

void SetText(Object* object, const std::string& value) {
    if (object && object->text) object->text->value = value;
}

std::string WinsText(std::int64_t wins) {
    return std::to_string(wins) + (wins == 1 ? " win" : " wins");
}

}  // namespace

void LeaderboardPanelScript::Open() {
    const auto* local = dynamic_cast<const LocalGamesService*>(&GetEngine().Games());
    const std::string& id = GPGSIds::leaderboard_total_wins;
    // Null when the service in use is of another type; the total then reads as 0 wins and every
    // win row as "--".
    const auto best = local ? local->BestScore(id) : std::nullopt;
    SetText(totalTxt, std::string(LocalGamesService::PLAYER_NAME) + ": " + WinsText(best.value_or(0)));

    // The newest reports first.
    const auto history = local ? local->History(id) : std::vector<LocalGamesService::Entry>{};
    for (std::size_t row = 0; row < winRows.size(); ++row) {
        if (row < history.size()) {
            // Counts back from the end: with 6 entries, row 0 takes index 5 and row 3 index 2.
            const auto& entry = history[history.size() - 1 - row];
            SetText(winRows[row], entry.date.substr(0, 10) + "   " + WinsText(entry.score));
        } else {
            SetText(winRows[row], "--");
        }
    }
    const auto& scores = MasterScript::Instance()->highscoreList.list;
    for (std::size_t row = 0; row < bestRows.size(); ++row) {
        SetText(bestRows[row], row < scores.size() ? std::to_string(scores[row].score) + "   " +
                                                         scores[row].date.substr(0, 10)
                                                   : "--");
    }
    GameObject().SetActive(true);
}

void LeaderboardPanelScript::Close() {
    // A call on a closed panel makes no click sound.
    if (!IsOpen()) return;
    MasterScript::Instance()->Sounds().PlayClickSound();
    GameObject().SetActive(false);
}

bool LeaderboardPanelScript::IsOpen() const {
    return GameObject().ActiveSelf();
}

}  // namespace velmora
