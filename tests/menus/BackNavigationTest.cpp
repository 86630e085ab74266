/*
 * Checks what the back key does over open panels, on the bare table, during the deal and on a
 * platform without such a key, and when the bar buttons may open a panel. The driver command "back
 * n" holds the key for n frames, and a held key can close one panel in each. The isPopupActive
 * flag keeps that same press from going on to the new-game question: it stays set while a panel is
 * open and is released about a second after the close. The waits in these tests are chosen around
 * that release and the shorter delays of the buttons.
 */
#include <gtest/gtest.h>

#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/AndroidBackGame.h"
#include "support/GameFixture.h"
#include "ui/SceneScript.h"

namespace velmora {
namespace {

class BackNavigationTest : public GameFixture {
protected:
    SceneScript& scenes() { return master().Scenes(); }
    AndroidBackGame& back() { return *game()._backHandler; }
};

TEST_F(BackNavigationTest, AHeldKeyClosesOnePanelPerFrameAndResumesTheGame) {
    StartPlaying();
    ASSERT_TRUE(game().BottomBtnListener(OpenPanel::Settings));
    Step(0.25);
    scenes().StatVisibility(true);
    scenes().HelpVisibility(true);
    Do("back 1");
    EXPECT_FALSE(scenes().HelpPanel->ActiveSelf());
    EXPECT_TRUE(scenes().StatPanel->ActiveSelf()) << "one panel per frame";
    // Two more frames close the statistics and then the settings. With the last panel gone, the
    // game resumes.
    Do("back 2");
    EXPECT_FALSE(scenes().StatPanel->ActiveSelf());
    EXPECT_FALSE(scenes().SettingsPanel->ActiveSelf());
    EXPECT_EQ(game().gameState, GameState::playing);
    EXPECT_TRUE(game().canPressBtns);
    EXPECT_FALSE(game().isGameCompleted);
    Step(0.5);
    EXPECT_FALSE(scenes().ConfirmPanel->ActiveSelf())
        << "the same press does not go on to ask for a new game";
}

TEST_F(BackNavigationTest, AnEarlierClosesReleaseDoesNotFreeTheKeyUnderANewPanel) {
    // Rate closed and resumed; settings opened within the second, so the rate close's release
    // falls due while settings stand open. Closing settings with a press of a few frames must
    // still not go on to ask for a new game.
    StartPlaying();
    ASSERT_TRUE(game().BottomBtnListener(OpenPanel::Rate));
    Step(0.25);
    Do("back 1");
    ASSERT_FALSE(scenes().RatePanel->ActiveSelf());
    Step(0.6);
    ASSERT_TRUE(game().BottomBtnListener(OpenPanel::Settings));
    // Now 0.6 + 0.9 = 1.5 s have passed since the rate panel closed, so its release has come due,
    // and the flag must still be set for the settings.
    Step(0.9);
    ASSERT_TRUE(scenes().SettingsPanel->ActiveSelf());
    EXPECT_TRUE(back().isPopupActive);
    Do("back 6");
    Step(0.5);
    EXPECT_FALSE(scenes().SettingsPanel->ActiveSelf());
    EXPECT_FALSE(scenes().ConfirmPanel->ActiveSelf());
    // Brings the time since the settings closed to about 1.5 s, past their own release.
    Step(1.0);
    EXPECT_FALSE(back().isPopupActive) << "the settings close's own release still comes";
}

TEST_F(BackNavigationTest, OnTheBareTableTheKeyAsksForANewGameAboutAFifthOfASecondLater) {
    StartPlaying();
    Do("back 1");
    Step(0.15);
    EXPECT_FALSE(scenes().ConfirmPanel->ActiveSelf());
    Do("back 1");  // a second press meanwhile asks for nothing more
    // 0.15 + 0.1 = 0.25 s after the first press, just past its delay of 0.2 s.
    Step(0.1);
    EXPECT_TRUE(scenes().ConfirmPanel->ActiveSelf());
    EXPECT_EQ(PlaysOf("click"), 1);
    // On the confirmation the key closes it and resumes the game.
    Do("back 1");
    EXPECT_FALSE(scenes().ConfirmPanel->ActiveSelf());
    EXPECT_TRUE(game().canPressBtns);
}

TEST_F(BackNavigationTest, TheKeyDuringTheDealIsRefusedWithoutGoingDead) {
    Step(3.5);
    Step(0.5);
    ASSERT_TRUE(game().DealInProgress());
    Do("back 1");
    Step(0.1);
    // A flag left set here would make the key do nothing once the deal is over.
    EXPECT_FALSE(back().isPopupActive) << "the refused request clears the flag again";
    FinishDeal();
    Do("back 1");
    Step(0.3);
    EXPECT_TRUE(scenes().ConfirmPanel->ActiveSelf()) << "the key works on the bare table after the deal";
}

TEST_F(BackNavigationTest, OnTheWinPanelTheKeyDealsANewGame) {
    StartPlaying();
    scenes().WinVisibility(true);
    Do("back 1");
    EXPECT_FALSE(scenes().WinPanel->ActiveSelf());
    FinishDeal();
    // The deal that StartPlaying ran counts as the first, the one from the win panel as the
    // second.
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 2);
}

TEST_F(BackNavigationTest, CodesWithoutAPanelChangeNothing) {
    StartPlaying();
    for (int code : {3, -1, 8, 100}) back().BtnListener(static_cast<ClosePanel>(code));
    EXPECT_EQ(game().gameState, GameState::playing);
    EXPECT_NE(Do("dump").find(R"("panels":["GamePanel"])"), std::string::npos) << "no panel opened or closed";
}

TEST_F(BackNavigationTest, APlatformWithoutABackKeyIgnoresIt) {
    // Boots again in place of the game from SetUp. The accessors look their objects up at each
    // call, so they reach the new game.
    Boot(EngineConfig{.platform = PlatformKind::Desktop});
    StartPlaying();
    scenes().HelpVisibility(true);
    Do("back 5");
    Step(0.5);
    EXPECT_TRUE(scenes().HelpPanel->ActiveSelf());
    EXPECT_FALSE(scenes().ConfirmPanel->ActiveSelf());
}

TEST_F(BackNavigationTest, TwoPanelPressesWithinTheirDelayOpenOnePanel) {
    StartPlaying();
    Do("press MenuButton");
    Do("press HelpButton");
    Do("press MenuButton");
    Do("press MoreGamesButton");
    // Help was pressed first and its delay was still running when the more-games button was
    // pressed, so that second request is dropped.
    Step(0.3);
    EXPECT_TRUE(scenes().HelpPanel->ActiveSelf());
    EXPECT_FALSE(scenes().MoreGamesPanel->ActiveSelf());
}

TEST_F(BackNavigationTest, BarButtonsDoNothingDuringTheDeal) {
    Step(4.0);
    ASSERT_TRUE(game().DealInProgress());
    EXPECT_FALSE(game().BottomBtnListener(OpenPanel::Help));
    // Outlasts the opening delay, so a refused request that still opened its panel later would be
    // noticed.
    Step(0.3);
    EXPECT_FALSE(scenes().HelpPanel->ActiveSelf());
}

TEST_F(BackNavigationTest, NoPanelSurvivesIntoTheNextGame) {
    engine().Store().SetInt(PreferenceKeys::AUTO_MOVE, 1);
    StartPlaying();
    // The king is the last card missing from the foundations, so a single automatic step wins the
    // game.
    Arrange({.columns = {{"KC"}}, .foundationTops = {12, 13, 13, 13}});
    game().CallAutoMove();
    Step(0.12);  // the king goes up: the game is won, the win panel comes 0.5 s later
    ASSERT_EQ(game().gameState, GameState::gamewon);
    scenes().HelpVisibility(true);  // the bar is refused now; a panel shown all the same
    Step(0.6);
    ASSERT_TRUE(scenes().WinPanel->ActiveSelf());
    ASSERT_TRUE(scenes().HelpPanel->ActiveSelf());
    game().RestartGame();
    Frames(2);
    EXPECT_FALSE(scenes().WinPanel->ActiveSelf());
    EXPECT_FALSE(scenes().HelpPanel->ActiveSelf());
    FinishDeal();
    EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), 2);
}

}  // namespace
}  // namespace velmora
