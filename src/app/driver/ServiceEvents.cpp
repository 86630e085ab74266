/*
 * Lets a script play the part of the outside services and reports their state as JSON. Apply sorts
 * an event into reminders, adverts or leaderboard, then hands it to the engine's scripted service,
 * whose yes or no becomes the answer line. If the engine runs another implementation the event is
 * refused. Dump works with either kind, adding the scripted counters only where the service has
 * them.
 */
#include "app/driver/ServiceEvents.h"

#include <charconv>

#include "flow/MasterScript.h"
#include "menus/AdManagerScript.h"
#include "platform/Engine.h"
#include "platform/LocalGamesService.h"
#include "platform/ScriptedAdvertisingSdk.h"
#include "platform/ScriptedGamesService.h"

namespace velmora {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* EVENTS =
    "ads-ready, ads-not-ready, ad-loaded, ad-failed, ad-closed, signin-ok, signin-fail, "
    "leaderboard-score N|none|fail, notify";

// `done` is the service's own report that something was waiting for this event; when false, the
// refusal tells the script author why nothing happened.
std::string Answer(bool done, const std::string& refusal) {
    return done ? Json{{"ok", true}}.dump() : Json{{"error", refusal}}.dump();
}

std::string Refuse(const std::string& message) {
    return Json{{"error", message}}.dump();
}

std::string AdvertEvent(ScriptedAdvertisingSdk& ads, const std::string& event) {
    if (event == "ads-ready")
        return Answer(ads.CompleteInitialization({{"ScriptedAdapter", AdapterState::Ready}}),
                      "the advertising SDK was not asked to start");
    if (event == "ads-not-ready")
        return Answer(ads.CompleteInitialization({{"ScriptedAdapter", AdapterState::NotReady}}),
                      "the advertising SDK was not asked to start");
    if (event == "ad-loaded") return Answer(ads.FinishLoading(), "no advert is loading");
    if (event == "ad-failed") return Answer(ads.FailLoading(), "no advert is loading");
    // Whatever is left counts as ad-closed, so a new advert event added to Apply's list needs its
    // own branch above, or it would close the shown advert.
    return Answer(ads.CloseShown(), "no advert is shown");
}

std::string LeaderboardEvent(ScriptedGamesService& games, const std::vector<std::string>& words) {
    const std::string& event = words[1];
    if (event == "signin-ok" || event == "signin-fail")
        return Answer(games.AnswerSignIn(event == "signin-ok"), "no sign-in is in progress");
    // Only leaderboard-score reaches this point, and it needs exactly one argument; the sign-in
    // events above ignore extra words.
    if (words.size() != 3) return Refuse("leaderboard-score takes N, none or fail");
    const std::string& arg = words[2];
    if (arg == "none")
        return Answer(games.AnswerScoreLoad(ScriptedGamesService::LoadAnswer::NoScore),
                      "no score load is waiting");
    if (arg == "fail")
        return Answer(games.AnswerScoreLoad(ScriptedGamesService::LoadAnswer::Failed),
                      "no score load is waiting");
    std::int64_t score = 0;
    const auto [end, error] = std::from_chars(arg.data(), arg.data() + arg.size(), score);
    // A number must fill the word and fit 64 bits: "1200" is accepted, "12.5" is refused because
    // parsing stops at the dot.
    if (error != std::errc() || end != arg.data() + arg.size())
        return Refuse("leaderboard-score takes a whole number, none or fail");
    return Answer(games.AnswerScoreLoad(ScriptedGamesService::LoadAnswer::Score, score),
                  "no score load is waiting");
}

Json AdvertDump(Engine& engine) {
    Json advert;
    // Either the master script or its advert handle may be null, for which the count below reads
    // 0.
    const AdManagerScript* manager = MasterScript::Instance() ? MasterScript::Instance()->_adHandle : nullptr;
    advert["showCount"] = manager ? manager->showCount : 0;
    if (auto* ads = dynamic_cast<ScriptedAdvertisingSdk*>(&engine.Ads())) {
        advert["slot"] = ScriptedAdvertisingSdk::SlotName(ads->CurrentSlot());
        advert["created"] = ads->CreatedCount();
        advert["shown"] = ads->ShownCount();
        advert["live"] = ads->LiveCount();
    } else {
        // Without the scripted SDK the slot is worked out from the manager's interstitial: none
        // without one, otherwise loaded or requested.
        advert["slot"] = manager && manager->interstitialAd
                             ? (manager->interstitialAd->IsLoaded() ? "loaded" : "requested")
                             : "none";
    }
    return advert;
}

Json LeaderboardDump(Engine& engine) {
    Json board;
    GamesService& service = engine.Games();
    board["signedIn"] = service.IsAuthenticated();
    // These keys appear only with the scripted service, so a reader of the dump must not count on
    // them; signedIn is there in both cases.
    if (auto* games = dynamic_cast<ScriptedGamesService*>(&service)) {
        board["signInPending"] = games->SignInPending();
        board["pendingLoads"] = games->PendingLoads();
        Json reports = Json::array();
        for (const auto& report : games->Reports())
            reports.push_back({{"id", report.leaderboardId}, {"score", report.score}});
        board["reports"] = reports;
        board["shown"] = games->LeaderboardShownCount();
    }
    return board;
}

Json RemindersDump(Engine& engine) {
    Json reminders = Json::array();
    for (const ScheduledNotification& pending : engine.Notifications().Pending()) {
        // Gives both the delay in seconds and the due time as text, so a script can check either.
        reminders.push_back({{"title", pending.notification.title},
                             {"message", pending.notification.message},
                             {"delay", pending.delaySeconds},
                             {"due", pending.due.Format('-')}});
    }
    return reminders;
}

}  // namespace

std::string ServiceEvents::Apply(Engine& engine, const std::vector<std::string>& words) {
    if (words.size() < 2) return Refuse(std::string("service takes an event: ") + EVENTS);
    const std::string& event = words[1];
    if (event == "notify") {
        // Answers ok even when no reminder was due, unlike the advert and leaderboard events.
        engine.Notifications().DeliverDue();
        return Answer(true, "");
    }
    // The event is classed before the service is cast, so a misspelt name is reported as unknown
    // instead of being blamed on the service in use.
    const bool advertEvent = event == "ads-ready" || event == "ads-not-ready" || event == "ad-loaded" ||
                             event == "ad-failed" || event == "ad-closed";
    const bool leaderboardEvent =
        event == "signin-ok" || event == "signin-fail" || event == "leaderboard-score";
    if (advertEvent) {
        auto* ads = dynamic_cast<ScriptedAdvertisingSdk*>(&engine.Ads());
        return ads ? AdvertEvent(*ads, event)
                   : Refuse("the adverts are the game's own here; they answer by themselves");
    }
    if (leaderboardEvent) {
        auto* games = dynamic_cast<ScriptedGamesService*>(&engine.Games());
        return games ? LeaderboardEvent(*games, words)
                     : Refuse("the leaderboard is the local one here; it answers by itself");
    }
    return Refuse("unknown service event: " + event + " (events: " + EVENTS + ")");
}

// The ordered JSON type keeps keys in the order written here, so the text of a dump stays
// comparable between runs.
Json ServiceEvents::Dump(Engine& engine) {
    return Json{{"advert", AdvertDump(engine)},
                {"leaderboard", LeaderboardDump(engine)},
                {"reminders", RemindersDump(engine)}};
}

}  // namespace velmora
