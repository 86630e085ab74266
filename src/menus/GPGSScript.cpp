/*
 * Keeps the local win count and the leaderboard in step around sign-in. The first successful
 * sign-in loads the player's leaderboard value and may copy it into the stored counts; later ones
 * just report the local wins. IS_FIRST_TIME_GPGS in the store tells the two apart: 0 or absent
 * means the takeover is still to be tried, 1 that it has been.
 */
#include "menus/GPGSScript.h"

#include <limits>

#include "cards/PreferenceKeys.h"
#include "menus/PlayServicesScript.h"
#include "platform/Engine.h"

namespace velmora {

namespace {

constexpr std::int64_t INT32_LIMIT = std::numeric_limits<std::int32_t>::max();

bool FitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= INT32_LIMIT;
}

}  // namespace

void GPGSScript::OnEnable() {
    // The callbacks capture this, so OnDisable has to remove them under the same key.
    PlayServicesScript::SubscribeLogin(
        this, [this] { OnUserLoginSucceeded(); }, [this] { OnUserLoginFailed(); });
}

void GPGSScript::OnDisable() {
    PlayServicesScript::UnsubscribeLogin(this);
}

void GPGSScript::ShowLeaderboard() {
    if (PlayServicesScript::IsInitialized()) {
        PlayServicesScript::ShowLeaderboardUI();
    } else {
        PlayServicesScript::Init();
    }
}

void GPGSScript::SendScoreToLeaderBoard() {
    const int wins = GetEngine().Store().GetInt(PreferenceKeys::TOTAL_WINS, 0);
    PlayServicesScript::ReportScore(static_cast<std::int64_t>(wins), GPGSIds::leaderboard_total_wins,
                                    nullptr);
}

void GPGSScript::OnUserLoginSucceeded() {
    auto& store = GetEngine().Store();
    if (store.GetInt(PreferenceKeys::IS_FIRST_TIME_GPGS, 0) != 0) {
        SendScoreToLeaderBoard();
        return;
    }
    // Set before the load, because a failed load sets it back to 0 in the callback; setting it
    // afterwards could overwrite that.
    store.SetInt(PreferenceKeys::IS_FIRST_TIME_GPGS, 1);
    PlayServicesScript::LoadLocalUserScore(
        GPGSIds::leaderboard_total_wins,
        [this](const std::string& name, bool loaded, const std::optional<std::int64_t>& score) {
            OnLocalUserScoreLoaded(name, loaded, score);
        });
}

void GPGSScript::OnLocalUserScoreLoaded(const std::string&, bool loaded,
                                        const std::optional<std::int64_t>& score) {
    auto& store = GetEngine().Store();
    if (!loaded) {
        // A failed load says nothing about the player's wins: keep the takeover for next time.
        store.SetInt(PreferenceKeys::IS_FIRST_TIME_GPGS, 0);
        SendScoreToLeaderBoard();
        return;
    }
    // The service answered but has no score: the flag stays 1 and the local wins are reported.
    if (!score) {
        SendScoreToLeaderBoard();
        return;
    }
    Log& log = GetEngine().GetLog();
    if (!FitsInt32(*score)) {
        log.Write("GPGSScript: the leaderboard value " + std::to_string(*score) +
                  " does not fit 32 bits and is not taken over");
        SendScoreToLeaderBoard();
        return;
    }
    const auto value = static_cast<std::int32_t>(*score);
    // With 12 wins stored and 9 on the leaderboard, the local counts stay as they are.
    if (value < store.GetInt(PreferenceKeys::TOTAL_WINS, 0)) return;
    // The first term is widened so the whole sum is made in 64 bits. With 5 played, a value of 40
    // and a random 12, the result is 57.
    const std::int64_t played = static_cast<std::int64_t>(store.GetInt(PreferenceKeys::TOTAL_PLAYED, 1)) +
                                value + GetEngine().Random().Range(10, 25);
    // Checked before either count is written, so wins and games played change together or not at
    // all.
    if (played > INT32_LIMIT) {
        log.Write("GPGSScript: taking over " + std::to_string(value) + " wins would put \"TotalPlayed\" at " +
                  std::to_string(played) + ", past what it holds; the local counts are kept");
        SendScoreToLeaderBoard();
        return;
    }
    store.SetInt(PreferenceKeys::TOTAL_WINS, value);
    store.SetInt(PreferenceKeys::TOTAL_PLAYED, static_cast<int>(played));
}

}  // namespace velmora
