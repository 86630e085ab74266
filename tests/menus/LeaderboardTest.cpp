// The leaderboard: sign-in from the button, the report after every win, the first sign-in's
// takeover and the one-at-a-time score loads, with the games service answered through the driver.
#include <optional>

#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/GPGSScript.h"
#include "menus/PlayServicesScript.h"
#include "platform/ScriptedGamesService.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

// Drives the sign-in and score loads by hand: the scripted service holds each request until a
// driver command answers it, so a test can look at the state in between.
class LeaderboardTest : public GameFixture {
protected:
    // The cast to a reference throws if the engine runs another kind of games service, so a wrong
    // setup fails at once.
    ScriptedGamesService& Games() { return dynamic_cast<ScriptedGamesService&>(engine().Games()); }
    // A firstTime of 0 means that the takeover is still due, so the next sign-in loads the
    // leaderboard's score; with 1 the sign-in reports the local wins straight away.
    void SetPrefs(int wins, int played, int firstTime = 0) {
        engine().Store().SetInt(PreferenceKeys::TOTAL_WINS, wins);
        engine().Store().SetInt(PreferenceKeys::TOTAL_PLAYED, played);
        engine().Store().SetInt(PreferenceKeys::IS_FIRST_TIME_GPGS, firstTime);
    }
    /// The leaderboard button's command, before the table is shown if need be.
    void SignIn() {
        // While signed out this call starts the sign-in instead of opening the screen, which
        // leaves a request for the next command to answer.
        master().Leaderboard().ShowLeaderboard();
        Do("service signin-ok");
    }
};

TEST_F(LeaderboardTest, TheButtonSignsInFirstAndShowsTheLeaderboardAtTheNextPress) {
    StartPlaying();
    EXPECT_FALSE(Games().SignInPending()) << "the game never signs in by itself";
    game().LeaderFn();
    EXPECT_TRUE(Games().SignInPending());
    EXPECT_EQ(Games().LeaderboardShownCount(), 0);
    Do("service signin-ok");
    EXPECT_TRUE(Games().PopupsAtTop());
    EXPECT_EQ(Games().LeaderboardShownCount(), 0) << "a sign-in alone opens no screen";
    game().LeaderFn();
    EXPECT_EQ(Games().LeaderboardShownCount(), 1);
}

// The flag stays 0 after the failure, so the takeover is still due when a later sign-in succeeds.
TEST_F(LeaderboardTest, AFailedSignInChangesNothingAndTheButtonTriesAgain) {
    StartPlaying();
    game().LeaderFn();
    Do("service signin-fail");
    EXPECT_EQ(PrefInt(PreferenceKeys::IS_FIRST_TIME_GPGS), 0);
    game().LeaderFn();
    EXPECT_TRUE(Games().SignInPending());
}

TEST_F(LeaderboardTest, TheFirstSignInWithNoScoreReportsTheLocalWins) {
    SetPrefs(3, 5);
    SignIn();
    // An assertion, because the lines below index the first query.
    ASSERT_EQ(Games().PendingLoads(), 1u);
    EXPECT_EQ(Games().Queries()[0].userScope, LeaderboardUserScope::FriendsOnly);
    EXPECT_EQ(Games().Queries()[0].timeScope, LeaderboardTimeScope::AllTime);
    Do("service leaderboard-score none");
    ASSERT_EQ(Games().Reports().size(), 1u);
    EXPECT_EQ(Games().Reports()[0].score, 3);
    EXPECT_EQ(Games().Reports()[0].leaderboardId, GPGSIds::leaderboard_total_wins);
    EXPECT_EQ(PrefInt(PreferenceKeys::IS_FIRST_TIME_GPGS), 1);
}

TEST_F(LeaderboardTest, TheFirstSignInTakesAnEqualOrHigherLeaderboardValueOver) {
    struct Case {
        const char* what;
        int leaderboard;
        int wins;
        int played;
        int winsAfter;
    };
    const Case cases[] = {
        {"higher", 12, 3, 5, 12},
        {"equal", 3, 3, 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case boots anew, so that the sign-in, the reports and the first-time flag of the
        // case before don't carry over.
        Boot();
        SetPrefs(c.wins, c.played);
        SignIn();
        Do("service leaderboard-score " + std::to_string(c.leaderboard));
        EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_WINS), c.winsAfter);
        const int played = PrefInt(PreferenceKeys::TOTAL_PLAYED);
        // The played count grows by the leaderboard's wins plus an extra that may lie from 10 to
        // 24. For the higher case, 5 + 12 gives 17, so 27 to 41 is accepted; for the equal case, 5
        // + 3 gives 18 to 32.
        EXPECT_GE(played, c.played + c.leaderboard + 10);
        EXPECT_LE(played, c.played + c.leaderboard + 24);
        EXPECT_TRUE(Games().Reports().empty()) << "the takeover reports nothing";
    }
}

// With 2 on the leaderboard against 7 local wins, both counters stay as they were and no report is
// sent, unlike when the leaderboard has no score at all.
TEST_F(LeaderboardTest, ALowerLeaderboardValueIsNeitherTakenOverNorCorrected) {
    SetPrefs(7, 9);
    SignIn();
    Do("service leaderboard-score 2");
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_WINS), 7);
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 9);
    EXPECT_TRUE(Games().Reports().empty());
}

TEST_F(LeaderboardTest, AFailedScoreLoadKeepsTheTakeoverForTheNextSignIn) {
    SetPrefs(3, 5);
    SignIn();
    Do("service leaderboard-score fail");
    EXPECT_EQ(PrefInt(PreferenceKeys::IS_FIRST_TIME_GPGS), 0);
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_WINS), 3);

    // Signs in again without the button. The flag was left at 0 by the failed load, so this
    // sign-in asks for the score once more and can take 12 over.
    PlayServicesScript::Init();  // the next sign-in
    Do("service signin-ok");
    Do("service leaderboard-score 12");
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_WINS), 12);
    EXPECT_EQ(PrefInt(PreferenceKeys::IS_FIRST_TIME_GPGS), 1);
}

TEST_F(LeaderboardTest, AValueTheCountersCannotHoldIsLoggedAndTheLocalCountsKept) {
    struct Case {
        const char* what;
        long long leaderboard;
        int played;
    };
    // The first value would become 12 if cut to 32 bits, which looks like a fair score above 3, so
    // it must be checked before narrowing. The second fits an int by itself, 47 below the limit of
    // 2147483647, but adding the 100 games played passes that limit. In both cases the local 3
    // wins are reported instead.
    const Case cases[] = {
        {"over 32 bits", 4294967296LL + 12, 5},
        {"TotalPlayed would pass its limit", 2147483600LL, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        SetPrefs(3, c.played);
        SignIn();
        Do("service leaderboard-score " + std::to_string(c.leaderboard));
        EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_WINS), 3);
        EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), c.played);
        ASSERT_EQ(Games().Reports().size(), 1u);
        EXPECT_EQ(Games().Reports()[0].score, 3);
        EXPECT_TRUE(engine().GetLog().Contains("GPGSScript:"));
    }
}

TEST_F(LeaderboardTest, LaterSignInsReportTheLocalWins) {
    SetPrefs(4, 9, 1);
    SignIn();
    EXPECT_EQ(Games().PendingLoads(), 0u);
    ASSERT_EQ(Games().Reports().size(), 1u);
    EXPECT_EQ(Games().Reports()[0].score, 4);
}

TEST_F(LeaderboardTest, EveryWinIsReportedAndOneWhileSignedOutIsLogged) {
    engine().Store().SetInt(PreferenceKeys::AUTO_MOVE, 1);
    StartPlaying();
    // Each foundation is built up to its queen, so the four kings are the only cards left and the
    // automatic moves win the game within the step.
    Arrange({.columns = {{"KC"}, {"KS"}, {"KD"}, {"KH"}}, .foundationTops = {12, 12, 12, 12}});
    game().CallAutoMove();
    Step(1.0);
    ASSERT_EQ(game().gameState, GameState::gamewon);
    EXPECT_TRUE(engine().GetLog().Contains("Failed to report score to leaderboard " +
                                           GPGSIds::leaderboard_total_wins + ": user is not logged in."));

    // Sets the wins back to a known 1 after the first win, and marks the takeover as done so that
    // the sign-in reports at once without a load. The sign-in then sends 1 and the next win sends
    // 2.
    SetPrefs(1, 1, 1);
    engine().Store().SetInt(PreferenceKeys::RATE_DONE, 1);  // no rate panel after this first win
    SignIn();
    game().RestartGame();
    FinishDeal();
    Arrange({.columns = {{"KC"}, {"KS"}, {"KD"}, {"KH"}}, .foundationTops = {12, 12, 12, 12}});
    game().CallAutoMove();
    Step(1.0);
    ASSERT_EQ(Games().Reports().size(), 2u);  // the sign-in's, then the win's
    EXPECT_EQ(Games().Reports()[1].score, 2);
}

TEST_F(LeaderboardTest, ScoreLoadsAreAnsweredOneAtATimeInTheOrderQueued) {
    SignIn();
    // This load must be answered first, or it would hold the one place in flight and the three
    // requests below would wait behind it.
    Do("service leaderboard-score none");  // the first sign-in's own load
    std::vector<std::string> answered;
    for (const char* name : {"first", "second", "third"}) {
        LoadScoreRequest request;
        request.leaderboardName = name;
        request.leaderboardId = name;
        // The callback notes the name it is given, so the list shows both which requests were
        // answered and in what order. It holds the list by reference, so all of them must be
        // answered before the test ends.
        request.callback = [&answered](const std::string& n, bool, const auto&) { answered.push_back(n); };
        PlayServicesScript::QueueLoadScoreRequest(std::move(request));
    }
    EXPECT_EQ(Games().PendingLoads(), 1u) << "one load in flight";
    // Answering one load lets the next queued one start, so each command reaches exactly one
    // request.
    Do("service leaderboard-score 1");
    EXPECT_EQ(answered, (std::vector<std::string>{"first"}));
    Do("service leaderboard-score 2");
    Do("service leaderboard-score 3");
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "second", "third"}));
    // The flag must fall once the queue is empty.
    EXPECT_FALSE(PlayServicesScript::isLoadingScore);
}

TEST_F(LeaderboardTest, AReportWithNoLeaderboardNameIsLoggedAndNeverAnswered) {
    bool called = false;
    // Nobody is signed in here, yet the log names the missing leaderboard name as the reason. The
    // callback isn't even called with false, so a caller can't wait on it.
    PlayServicesScript::ReportScore(5, std::nullopt, [&called](bool) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_TRUE(engine().GetLog().Contains("Failed to report score: unknown leaderboard name."));
}

}  // namespace
}  // namespace velmora
