/*
 * Fills the leaderboard panel's texts and then shows it, so the values are those at the moment of
 * opening. Total and daily wins come from the games service, the best games from MasterScript's
 * high-score list.
 */
#include "menus/LeaderboardPanelScript.h"

#include "cards/SoundManagerScript.h"
#include "flow/MasterScript.h"
#include "menus/GPGSScript.h"
#include "menus/WinsByDate.h"
#include "platform/Engine.h"
#include "platform/LocalGamesService.h"
#include "platform/Object.h"

namespace velmora {

namespace {

void SetText(Object* object, const std::string& value) {
    if (object && object->text) object->text->value = value;
}

}  // namespace

void LeaderboardPanelScript::Open() {
    // Null when another kind of service is in use; the panel then still opens, with a total of 0
    // and an empty history.
    const auto* local = dynamic_cast<const LocalGamesService*>(&GetEngine().Games());
    const std::string& id = GPGSIds::leaderboard_total_wins;
    const auto best = local ? local->BestScore(id) : std::nullopt;
    SetText(totalTxt,
            std::string(LocalGamesService::PLAYER_NAME) + ": " + WinsByDate::WinsText(best.value_or(0)));

    const auto history = local ? local->History(id) : std::vector<LocalGamesService::Entry>{};
    const auto& scores = MasterScript::Instance()->highscoreList.list;
    const auto rows = WinsByDate::Rows(history, scores, best.value_or(0), winRows.size());
    // Rows is asked for winRows.size() entries and must return at least that many, as they are
    // indexed unchecked.
    for (std::size_t row = 0; row < winRows.size(); ++row) SetText(winRows[row], rows[row]);
    // With two scores and three rows, the third shows EMPTY_ROW. The date is cut to its first ten
    // characters.
    for (std::size_t row = 0; row < bestRows.size(); ++row) {
        SetText(bestRows[row], row < scores.size() ? std::to_string(scores[row].score) + "   " +
                                                         scores[row].date.substr(0, 10)
                                                   : WinsByDate::EMPTY_ROW);
    }
    GameObject().SetActive(true);
}

void LeaderboardPanelScript::Close() {
    // Closing a hidden panel does nothing, so no click is heard.
    if (!IsOpen()) return;
    MasterScript::Instance()->Sounds().PlayClickSound();
    GameObject().SetActive(false);
}

bool LeaderboardPanelScript::IsOpen() const {
    return GameObject().ActiveSelf();
}

}  // namespace velmora
