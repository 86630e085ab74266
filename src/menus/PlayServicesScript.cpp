/*
 * Passes sign-in, score reports and score loads to the engine's games service through static
 * methods that reach it by way of the one live component. Init signs in and the answer is raised
 * to the login subscribers. Loads go through a shared queue: DoNextLoadScoreRequest takes one
 * request, FinishLoad delivers its answer and starts the next, and isLoadingScore keeps a second
 * from starting meanwhile. Reports skip the queue and go straight to the service.
 */
#include "menus/PlayServicesScript.h"

#include <algorithm>

#include "flow/SingleInstance.h"
#include "platform/Engine.h"

namespace velmora {

bool PlayServicesScript::isLoadingScore = false;
std::deque<LoadScoreRequest> PlayServicesScript::loadScoreRequests;

PlayServicesScript::~PlayServicesScript() {
    // A component that does not hold the place must not wipe the queue, flag and subscribers of
    // the one that does.
    if (_instance != this) return;
    // The service's state ends with the component that holds it, so a new scene starts clean.
    isLoadingScore = false;
    loadScoreRequests.clear();
    _loginSubscribers.clear();
    SingleInstance::Release(_instance, this);
}

void PlayServicesScript::Awake() {
    SingleInstance::Claim(_instance, this);
}

// Null while no component holds the place, which is why callers test the result before using it.
GamesService* PlayServicesScript::Service() {
    return _instance ? &_instance->GetEngine().Games() : nullptr;
}

void PlayServicesScript::Init() {
    GamesService* service = Service();
    if (!service) return;
    service->Initialize();
    if (!service->IsActivePlatform()) service->MakeActivePlatform();
    service->Authenticate([](bool success) { ProcessAuthentication(success); });
}

void PlayServicesScript::ProcessAuthentication(bool success) {
    // Subscribers hear of the result first; the popup position is set afterwards, and only on
    // success.
    RaiseLogin(success);
    if (success) {
        if (GamesService* service = Service()) service->SetPopupsAtTop();
    }
}

bool PlayServicesScript::IsInitialized() {
    const GamesService* service = Service();
    return service && service->IsAuthenticated();
}

void PlayServicesScript::ShowLeaderboardUI() {
    // IsInitialized is true only when Service() is not null, so the result can be used here
    // without another test.
    if (IsInitialized()) Service()->ShowLeaderboardUI();
}

void PlayServicesScript::LoadLocalUserScore(const std::string& leaderboardName, LocalScoreCallback callback) {
    if (!IsInitialized()) {
        // Nothing could be asked: not an answer about the player's score.
        if (callback) callback(leaderboardName, false, std::nullopt);
        return;
    }
    _instance->GetEngine().GetLog().Write(leaderboardName);
    LoadScoreRequest request;
    request.useLeaderboardDefault = false;
    request.loadLocalUserScore = true;
    request.leaderboardName = leaderboardName;
    request.leaderboardId = leaderboardName;
    request.fromRank = -1;
    request.scoreCount = -1;
    request.timeScope = LeaderboardTimeScope::AllTime;
    request.userScope = LeaderboardUserScope::FriendsOnly;
    // The queue deals in lists of scores, while this caller wants one value. The wrapper hands on
    // the first element, or nothing when the list is absent or empty; loaded is passed through, so
    // "no score yet" can be told from a failed load.
    request.callback = [callback](const std::string& name, bool loaded,
                                  const std::optional<std::vector<std::int64_t>>& scores) {
        std::optional<std::int64_t> first;
        if (scores && !scores->empty()) first = scores->front();
        if (callback) callback(name, loaded, first);
    };
    QueueLoadScoreRequest(std::move(request));
}

void PlayServicesScript::QueueLoadScoreRequest(LoadScoreRequest request) {
    loadScoreRequests.push_back(std::move(request));
    // Does nothing while another load is in flight; the request then waits until FinishLoad
    // reaches it.
    DoNextLoadScoreRequest();
}

void PlayServicesScript::ReportScore(std::int64_t score, const std::optional<std::string>& leaderboardName,
                                     std::function<void(bool)> callback) {
    if (!leaderboardName) {
        if (_instance)
            _instance->GetEngine().GetLog().Write("Failed to report score: unknown leaderboard name.");
        return;
    }
    DoReportScore(score, *leaderboardName, std::move(callback));
}

void PlayServicesScript::DoReportScore(std::int64_t score, const std::string& leaderboardId,
                                       std::function<void(bool)> callback) {
    if (IsInitialized()) {
        Service()->ReportScore(score, leaderboardId, [callback](bool success) {
            if (callback) callback(success);
        });
        return;
    }
    if (_instance)
        _instance->GetEngine().GetLog().Write("Failed to report score to leaderboard " + leaderboardId +
                                              ": user is not logged in.");
    // A report that cannot be sent is answered with false at once, before this method returns.
    if (callback) callback(false);
}

void PlayServicesScript::DoNextLoadScoreRequest() {
    GamesService* service = Service();
    // With no service the requests stay queued and the flag stays clear, so a later call can still
    // start them.
    if (isLoadingScore || loadScoreRequests.empty() || !service) return;
    // Set before the service is called: an answer that arrives inside the call clears the flag in
    // FinishLoad, and setting it afterwards would block the queue for good.
    isLoadingScore = true;
    // Moved out and popped before the call, so the queue holds only loads not yet started. The
    // lambdas below keep their own copy of the request, as the answer may come after this method
    // has returned.
    LoadScoreRequest request = std::move(loadScoreRequests.front());
    loadScoreRequests.pop_front();
    if (request.useLeaderboardDefault) {
        service->LoadDefaultScores(request.leaderboardId, [request](const std::vector<std::int64_t>& scores) {
            FinishLoad(request, true, scores);
        });
        return;
    }
    LeaderboardQuery query;
    query.leaderboardId = request.leaderboardId;
    query.timeScope = request.timeScope;
    query.userScope = request.userScope;
    // Otherwise the query keeps its own default range; the -1 values set by LoadLocalUserScore
    // take that path.
    if (request.fromRank >= 1 && request.scoreCount >= 1) {
        query.fromRank = request.fromRank;
        query.scoreCount = request.scoreCount;
    }
    service->LoadScores(query, [request](const LeaderboardScores& result) {
        std::optional<std::vector<std::int64_t>> scores;
        // The player's own score becomes a list of one, so both kinds of load share one callback
        // type. Without such a score the list stays absent, even if the load succeeded.
        if (request.loadLocalUserScore) {
            if (result.localUserScore) scores = std::vector<std::int64_t>{*result.localUserScore};
        } else {
            scores = result.scores;
        }
        FinishLoad(request, result.success, scores);
    });
}

void PlayServicesScript::FinishLoad(const LoadScoreRequest& request, bool loaded,
                                    const std::optional<std::vector<std::int64_t>>& scores) {
    // Runs while the flag is still set, so a load queued from inside the callback is only
    // appended. It starts in its turn through the call below, after those queued before it.
    if (request.callback) request.callback(request.leaderboardName, loaded, scores);
    isLoadingScore = false;
    DoNextLoadScoreRequest();
}

void PlayServicesScript::SubscribeLogin(const void* owner, Handler onSucceeded, Handler onFailed) {
    // Subscribing again replaces the owner's earlier handlers, so one sign-in never calls an owner
    // twice.
    UnsubscribeLogin(owner);
    _loginSubscribers.push_back({owner, std::move(onSucceeded), std::move(onFailed)});
}

void PlayServicesScript::UnsubscribeLogin(const void* owner) {
    std::erase_if(_loginSubscribers, [owner](const LoginSubscriber& s) { return s.owner == owner; });
}

void PlayServicesScript::RaiseLogin(bool succeeded) {
    // A handler may unsubscribe while the event is raised; it is raised to those present now.
    const auto subscribers = _loginSubscribers;
    for (const LoginSubscriber& subscriber : subscribers) {
        const Handler& handler = succeeded ? subscriber.onSucceeded : subscriber.onFailed;
        if (handler) handler();
    }
}

}  // namespace velmora
