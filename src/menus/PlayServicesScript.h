#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "menus/LoadScoreRequest.h"
#include "platform/Component.h"

namespace velmora {

class GamesService;

/// A thin wrapper around the games-service client: sign-in, the leaderboard screen, score
/// reports and a queue of score loads answered one at a time, in the order queued. Its state is
/// static, as the service client is one per application; it lives while the one component does
/// (the first one created keeps the place, a later one removes itself).
class PlayServicesScript : public Component {
public:
    using Handler = std::function<void()>;
    using LocalScoreCallback =
        std::function<void(const std::string&, bool loaded, const std::optional<std::int64_t>& score)>;

    static PlayServicesScript* Instance() { return _instance; }

    ~PlayServicesScript() override;
    void Awake() override;

    /// Signs in; the answer goes to ProcessAuthentication.
    static void Init();
    static void ProcessAuthentication(bool success);
    /// Whether the local player is signed in.
    static bool IsInitialized();
    static void ShowLeaderboardUI();
    static void LoadLocalUserScore(const std::string& leaderboardName, LocalScoreCallback callback);
    /// `leaderboardName` absent: logged, and the callback is not called.
    static void ReportScore(std::int64_t score, const std::optional<std::string>& leaderboardName,
                            std::function<void(bool)> callback);
    static void DoReportScore(std::int64_t score, const std::string& leaderboardId,
                              std::function<void(bool)> callback);
    static void DoNextLoadScoreRequest();
    /// Queues a load and starts it when none is in flight.
    static void QueueLoadScoreRequest(LoadScoreRequest request);

    /// The events raised after a sign-in; a subscriber is named by its owner to unsubscribe.
    static void SubscribeLogin(const void* owner, Handler onSucceeded, Handler onFailed);
    static void UnsubscribeLogin(const void* owner);

    static bool isLoadingScore;
    static std::deque<LoadScoreRequest> loadScoreRequests;

private:
    struct LoginSubscriber {
        const void* owner;
        Handler onSucceeded;
        Handler onFailed;
    };

    static GamesService* Service();
    static void RaiseLogin(bool succeeded);
    static void FinishLoad(const LoadScoreRequest& request, bool loaded,
                           const std::optional<std::vector<std::int64_t>>& scores);

    static inline PlayServicesScript* _instance = nullptr;
    static inline std::vector<LoginSubscriber> _loginSubscribers;
};

}  // namespace velmora
