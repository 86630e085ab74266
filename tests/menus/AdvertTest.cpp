// Interstitial adverts at game starts, with the advertising SDK answered through the driver.
#include <nlohmann/json.hpp>

#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/AdManagerScript.h"
#include "platform/ScriptedAdvertisingSdk.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

class AdvertTest : public GameFixture {
protected:
    ScriptedAdvertisingSdk& Ads() { return dynamic_cast<ScriptedAdvertisingSdk&>(engine().Ads()); }
    int ShowCount() { return master().Ads().showCount; }
    /// The SDK reports ready and the first advert object has been made and asked to load.
    void SdkReadyWithAdvertRequested() {
        Do("service ads-ready");
        Step(2.05);
        ASSERT_EQ(Ads().CreatedCount(), 1);
        ASSERT_EQ(Ads().CurrentSlot(), ScriptedAdvertisingSdk::Slot::Requested);
    }
};

TEST_F(AdvertTest, TheSdkReportIsLoggedPerAdapterAndTheFirstRequestFollowsTwoSecondsLater) {
    Ads().CompleteInitialization({{"Alpha", AdapterState::Ready}, {"Beta", AdapterState::NotReady}});
    EXPECT_TRUE(engine().GetLog().Contains("Adapter: Alpha is initialized."));
    EXPECT_TRUE(engine().GetLog().Contains("Adapter: Beta not ready."));
    // Handed to the main thread, the request routine starts in the next frame and waits 2 s.
    Frames(1);
    Step(1.95);
    EXPECT_EQ(Ads().CreatedCount(), 0);
    Step(0.1);
    EXPECT_EQ(Ads().CreatedCount(), 1);
    EXPECT_EQ(Ads().LastAdUnitId(), "example_interstitial_unit");
    Do("service ad-loaded");
    EXPECT_TRUE(engine().GetLog().Contains("New Ad is loaded"));
}

TEST_F(AdvertTest, TheFirstGameStartNeverShowsOneAndTheSecondShowsTheLoadedAdvert) {
    SdkReadyWithAdvertRequested();
    Do("service ad-loaded");
    StartPlaying();  // the first game start of the run
    EXPECT_EQ(ShowCount(), 1);
    EXPECT_EQ(Ads().ShownCount(), 0);
    Step(2.05);  // that start asked for a fresh advert instead
    EXPECT_EQ(Ads().CreatedCount(), 2);
    EXPECT_EQ(Ads().LiveCount(), 1);
    Do("service ad-loaded");

    game().RestartGame();
    Frames(2);
    EXPECT_EQ(ShowCount(), 2);
    EXPECT_EQ(Ads().ShownCount(), 1);
    EXPECT_EQ(Ads().CurrentSlot(), ScriptedAdvertisingSdk::Slot::Shown);
    // The deal goes on underneath the advert.
    EXPECT_TRUE(game().DealInProgress());
}

TEST_F(AdvertTest, AGameStartBeforeTheSdkIsReadyOnlyCounts) {
    StartPlaying();
    game().RestartGame();
    FinishDeal();
    EXPECT_EQ(ShowCount(), 2);
    EXPECT_EQ(Ads().CreatedCount(), 0);
}

TEST_F(AdvertTest, AClosedAdvertIsLoggedAndTheNextIsRequestedTwoSecondsLater) {
    SdkReadyWithAdvertRequested();
    Do("service ad-loaded");
    StartPlaying();
    Step(2.05);
    Do("service ad-loaded");
    game().RestartGame();
    Frames(2);
    ASSERT_EQ(Ads().ShownCount(), 1);
    const int created = Ads().CreatedCount();

    Do("service ad-closed");
    EXPECT_TRUE(engine().GetLog().Contains("One ad is closed"));
    Step(1.95);
    EXPECT_EQ(Ads().CreatedCount(), created);
    Step(0.1);
    EXPECT_EQ(Ads().CreatedCount(), created + 1);
    EXPECT_EQ(Ads().LiveCount(), 1);
}

TEST_F(AdvertTest, GameStartsWhileAnAdvertLoadsEachRequestAnewAndOnlyTheLastObjectSurvives) {
    SdkReadyWithAdvertRequested();
    StartPlaying();
    for (int start = 0; start < 3; ++start) {
        game().RestartGame();
        Frames(2);
    }
    EXPECT_EQ(ShowCount(), 4);
    Step(2.05);
    EXPECT_EQ(Ads().CreatedCount(), 1 + 4);
    EXPECT_EQ(Ads().LiveCount(), 1);
    EXPECT_EQ(Ads().ShownCount(), 0);
}

TEST_F(AdvertTest, TheDumpShowsTheAdvertSlot) {
    SdkReadyWithAdvertRequested();
    Do("service ad-loaded");
    const auto dump = nlohmann::json::parse(Do("dump"));
    EXPECT_EQ(dump["services"]["advert"]["slot"], "loaded");
    EXPECT_EQ(dump["services"]["advert"]["showCount"], 0);
    // An answer with nothing to answer is refused and changes nothing.
    const auto refused = driver().Execute("service ad-closed");
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->find("error"), std::string::npos);
}

}  // namespace
}  // namespace velmora
