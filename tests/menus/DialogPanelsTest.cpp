/*
 * Presses, touches and closes the dialog panels and checks what they do to the game, the store and
 * mail links and their own layout. Many buttons act through a delay of 0.2 s, so tests look once
 * before it ends and once after, and press again inside it to show that the second press is
 * ignored. Tests that run a table of cases often boot a fresh game for each row, which resets the
 * stored counts and the opened links. Panels are reached through pointers to members of
 * SceneScript, which stay usable across those boots.
 */
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/ClassicDeal.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "menus/AndroidBackGame.h"
#include "menus/AppSettings.h"
#include "menus/DealNumberScript.h"
#include "menus/MoreGameScript.h"
#include "menus/RateScript.h"
#include "scene/DialogPanels.h"
#include "support/GameFixture.h"
#include "ui/HelpOrientationHandle.h"
#include "ui/SceneScript.h"

namespace velmora {
namespace {

using PanelField = Object* SceneScript::*;

/// The test program reads the settings the build copies beside it: the shipped placeholders.
const AppSettings SETTINGS{};
// The subject is already escaped and the body is empty. It is built from SETTINGS and so has to
// stay below it, because globals in one source file are initialised in the order they are written.
const std::string SUPPORT_MAIL =
    "mailto:" + SETTINGS.supportEmail + "?subject=Regarding%20Velmora%20FreeCell&body=";

class DialogPanelsTest : public GameFixture {
protected:
    SceneScript& scenes() { return master().Scenes(); }
    Object& Panel(PanelField field) { return *(scenes().*field); }
    // Activates the panel directly, without the delay, the checks or the pause that come with
    // opening it from the bar. The frame gives its components a chance to run before a test uses
    // them.
    void Show(PanelField field) {
        Panel(field).SetActive(true);
        Frames(1);
    }
    // A missing name fails the check here and yields the scene root, so the caller can go on
    // without a null reference.
    Object& Named(const std::string& name) {
        Object* object = engine().Scene().FindByName(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? *object : engine().Scene().Root();
    }
    RateScript& rate() { return *scenes().RatePanel->GetComponent<RateScript>(); }
    const std::vector<std::string>& Opened() { return engine().Uris().Opened(); }
    bool Shown(const std::string& name) { return Named(name).ActiveInHierarchy(); }

    /// A finger's tap at a world point.
    void TouchWorld(Vector2 world) { TouchScreen(engine().WorldToScreen(world)); }
    // Nine significant digits are enough for a float to pass through text and come back unchanged.
    void TouchScreen(Vector2 pixels) {
        std::ostringstream at;
        at << std::setprecision(9) << pixels.x << ' ' << pixels.y;
        Do("down " + at.str());
        Do("up " + at.str());
    }
    /// Runs until the rate panel offered after the first win stands over the new deal.
    void OfferRatePanelAfterFirstWin() {
        // The stored win is what brings the offer, so it is written before the deal runs. This
        // helper takes the place of StartPlaying after a boot.
        engine().Store().SetInt(PreferenceKeys::TOTAL_WINS, 1);
        Step(3.5);
        FinishDeal();
        Step(0.3);
        ASSERT_TRUE(scenes().RatePanel->ActiveSelf());
        ASSERT_EQ(game().gameState, GameState::pausing);
    }
};

// A button that deals a new game after a delay, with the panel it stands on. The panel is kept as
// a pointer to member, because each boot builds new panel objects.
struct GuardedButton {
    const char* name;
    PanelField panel;
};
constexpr GuardedButton NEW_GAME_BUTTONS[] = {
    {"WinNewGameButton", &SceneScript::WinPanel},
    {"ConfirmYesButton", &SceneScript::ConfirmPanel},
};

TEST_F(DialogPanelsTest, TwoQuickPressesOfANewGameButtonDealOneGame) {
    for (const GuardedButton& button : NEW_GAME_BUTTONS) {
        Boot();
        StartPlaying();
        Show(button.panel);
        const int played = PrefInt(PreferenceKeys::TOTAL_PLAYED);
        const int clicks = PlaysOf("click");
        Do(std::string("press ") + button.name);
        Step(0.1);
        EXPECT_TRUE(Panel(button.panel).ActiveSelf()) << button.name << ": the panel waits out its 0.2 s";
        // Comes 0.1 s into the first press's 0.2 s. The 0.15 s that follow reach 0.25 s, when the
        // panel must be gone.
        Do(std::string("press ") + button.name);
        Step(0.15);
        EXPECT_FALSE(Panel(button.panel).ActiveSelf()) << button.name;
        // A second deal started by the second press would have come by now and raised the count by
        // two.
        Step(1.0);
        EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), played + 1) << button.name;
        EXPECT_EQ(PlaysOf("click"), clicks + 1) << button.name;
    }
}

TEST_F(DialogPanelsTest, ANewGameButtonWorksAgainAfterItsPanelWasHiddenMidPress) {
    for (const GuardedButton& button : NEW_GAME_BUTTONS) {
        Boot();
        StartPlaying();
        Show(button.panel);
        const int played = PrefInt(PreferenceKeys::TOTAL_PLAYED);
        Do(std::string("press ") + button.name);
        // Halfway through the delay, so hiding the panel cuts the routine off before it deals.
        Step(0.1);
        Panel(button.panel).SetActive(false);  // as a new game or the back key would
        Step(0.5);
        EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), played)
            << button.name << ": the cut routine deals nothing";
        // The cut routine never reached its end. If the mark that a press is under way had
        // outlived it, the button would ignore the press below.
        Show(button.panel);
        Do(std::string("press ") + button.name);
        Step(0.5);
        EXPECT_EQ(PrefInt(PreferenceKeys::TOTAL_PLAYED), played + 1) << button.name << " stayed dead";
        EXPECT_FALSE(Panel(button.panel).ActiveSelf()) << button.name;
    }
}

TEST_F(DialogPanelsTest, TheWinPanelShowsTheFinishedGamesLines) {
    StartPlaying();
    game().UpdateScore(40);
    game().UpdateMoves();
    game().UpdateMoves();
    // The clock counts whole seconds of play, so this gives 00:03.
    Step(3.0);
    Show(&SceneScript::WinPanel);
    EXPECT_EQ(Named("WinTitle").text->value, "You won!");
    EXPECT_EQ(Named("WinScoreText").text->value, "Score: 40");
    EXPECT_EQ(Named("WinMovesText").text->value, "Moves: 2");
    EXPECT_EQ(Named("WinTimeText").text->value, "Time: 00:03");
}

TEST_F(DialogPanelsTest, EveryWayOutOfTheOfferedRatePanelMakesTheDealPlayable) {
    struct Case {
        const char* what;
        std::vector<const char*> presses;
        std::string opened;  ///< the one URI opened, or empty for none
    };
    // Four or five stars lead to the store page. Two or three turn to the feedback page, which
    // offers a mail or a way out without one.
    const Case cases[] = {
        {"five stars, rate", {"RateStar5", "RateButton"}, AppSettings::StorePage(SETTINGS.packageId)},
        {"four stars, rate", {"RateStar4", "RateButton"}, AppSettings::StorePage(SETTINGS.packageId)},
        {"not now", {"RateNotNowButton"}, ""},
        {"two stars, rate, write to us", {"RateStar2", "RateButton", "RateContactButton"}, SUPPORT_MAIL},
        {"three stars, rate, not now", {"RateStar3", "RateButton", "RateFeedbackNotNowButton"}, ""},
    };
    for (const Case& c : cases) {
        Boot();
        OfferRatePanelAfterFirstWin();
        for (const char* name : c.presses) Do(std::string("press ") + name);
        EXPECT_FALSE(scenes().RatePanel->ActiveSelf()) << c.what;
        EXPECT_EQ(game().gameState, GameState::playing) << c.what;
        // The clock stood still under the offered panel, so 1.1 s of play takes it from 0 to 1.
        Step(1.1);
        EXPECT_EQ(game().totalTime, 1) << c.what << ": the clock runs";
        // The whole list is compared, so a link opened twice, or one opened on the way out with no
        // link, fails too.
        EXPECT_EQ(Opened(),
                  c.opened.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opened})
            << c.what;
    }
}

TEST_F(DialogPanelsTest, FewStarsTurnToTheFeedbackPageAndTheChoiceOutlivesThePanel) {
    StartPlaying();
    Show(&SceneScript::RatePanel);
    Object& rateButton = Named("RateButton");
    // Until a star is chosen the button is drawn partly transparent, and the driver answers a
    // press on it with an error.
    EXPECT_LT(rateButton.image->color.a, 1.0f);
    EXPECT_NE(driver().Execute("press RateButton")->find("error"), std::string::npos)
        << "no rating before a star";

    // Writes the five stars as text, a filled one as * and an empty one as a dot, so three stars
    // read "***..".
    const auto filled = [&] {
        std::string marks;
        for (int n = 1; n <= 5; ++n) marks += Shown("RateStarFill" + std::to_string(n)) ? '*' : '.';
        return marks;
    };
    Do("press RateStar3");
    EXPECT_EQ(filled(), "***..");
    EXPECT_EQ(rateButton.image->color.a, 1.0f);
    Do("press RateStar2");
    EXPECT_EQ(filled(), "**...") << "a lower choice clears the stars above it";

    Do("press RateButton");
    EXPECT_TRUE(scenes().RatePanel->ActiveSelf());
    EXPECT_FALSE(Shown("RateStarPage"));
    EXPECT_TRUE(Shown("RateFeedbackPage"));
    EXPECT_TRUE(Opened().empty());

    // Closed from the feedback page, to show that the page is reset at the next showing while the
    // star choice is kept.
    scenes().RateVisibility(false);
    Show(&SceneScript::RatePanel);
    EXPECT_TRUE(Shown("RateStarPage")) << "each showing starts on the stars";
    EXPECT_FALSE(Shown("RateFeedbackPage"));
    // Counted from 0, so 1 stands for the two stars chosen above.
    EXPECT_EQ(rate().starSelected, 1);
    EXPECT_EQ(filled(), "**...");
}

// Icon and label are both checked against the tile's own index, so a tile that mixed two games
// would fail.
TEST_F(DialogPanelsTest, EachMoreGamesTileShowsItsGamesIconAndName) {
    for (std::size_t i = 0; i < AppSettings::OTHER_APP_COUNT; ++i) {
        const std::string index = std::to_string(i);
        Object& tile = Named("MoreGame" + index + "Button");
        const Object* icon = tile.FindChild("Icon");
        ASSERT_NE(icon, nullptr) << i;
        EXPECT_EQ(engine().Pictures().NameOf(icon->image->picture), "game/" + index);
        EXPECT_EQ(tile.FindChild("Label")->text->value, SETTINGS.otherAppNames[i])
            << "from the settings file";
    }
}

TEST_F(DialogPanelsTest, StoreButtonsOpenTheirPageLaterAndLeaveThePanelOpen) {
    StartPlaying();
    ASSERT_TRUE(game().BottomBtnListener(OpenPanel::MoreGames));
    Step(0.3);
    ASSERT_TRUE(scenes().MoreGamesPanel->ActiveSelf());
    auto& more = *scenes().MoreGamesPanel->GetComponent<MoreGameScript>();

    int clicks = PlaysOf("click");
    more.BtnFn(1);
    EXPECT_EQ(PlaysOf("click"), clicks + 1);
    EXPECT_TRUE(scenes().MoreGamesPanel->ActiveSelf()) << "BtnFn(1) only clicks";

    clicks = PlaysOf("click");
    Do("press MoreGame3Button");
    Step(0.1);
    EXPECT_TRUE(Opened().empty()) << "the page waits 0.2 s";
    Do("press MoreGame1Button");  // within the first press's 0.2 s: ignored
    // 0.1 + 0.15 = 0.25 s after the first press: its page has opened, and the ignored press has
    // added neither a page nor a click.
    Step(0.15);
    EXPECT_EQ(Opened(), std::vector<std::string>{AppSettings::StorePage(SETTINGS.otherApps[3])});
    EXPECT_EQ(PlaysOf("click"), clicks + 1);
    for (int i = 0; i < 3; ++i) {
        Do("press MoreGame" + std::to_string(i) + "Button");
        // Waits out the delay of 0.2 s, so the next tile's press is not ignored as a repeat.
        Step(0.25);
        EXPECT_EQ(Opened().back(), AppSettings::StorePage(SETTINGS.otherApps[static_cast<std::size_t>(i)]))
            << i;
    }
    EXPECT_TRUE(scenes().MoreGamesPanel->ActiveSelf());

    // Read while the panel is still open. The clock is stopped there, so the one second gained
    // below can only come from after the close.
    const int time = game().totalTime;
    Do("press MoreGamesCloseButton");
    EXPECT_FALSE(scenes().MoreGamesPanel->ActiveSelf());
    Step(1.1);
    EXPECT_EQ(game().totalTime, time + 1) << "closing more games resumes the game";
}

// A number past the last deal (or with a leading 0) is refused at the key that would make it,
// visibly, and the digits typed so far stay.
TEST_F(DialogPanelsTest, TheDealNumberPadRefusesTheKeyThatWouldLeaveTheDeals) {
    struct Case {
        const char* what;
        const char* keys;
        const char* kept;
        bool lastRefused;
    };
    // Deals run up to 1000000. Typing 1000001 is accepted as far as 100000 and refused at the last
    // key, and an eighth digit is refused after 1000000 has been taken.
    const Case cases[] = {
        {"an eighth digit", "10000000", "1000000", true},
        {"one past the last deal", "1000001", "100000", true},
        {"seven nines", "9999999", "999999", true},
        {"the last deal itself", "1000000", "1000000", false},
        {"a leading zero", "0", "", true},
        {"a zero after a digit", "70", "70", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        StartPlaying();
        const TableSnapshot dealt = Snapshot();
        Show(&SceneScript::DealNumberPanel);
        Object& number = Named("DealNumberText");
        // The normal text colour, taken before a key is pressed so that its return after a refusal
        // can be checked.
        const Color ink = number.text->color;
        for (const char* key = c.keys; *key != '\0'; ++key)
            Do(std::string("press DealDigit") + *key + "Button");
        // Long enough for a deal wrongly started by typing to show. It has to stay shorter than
        // REFUSAL_SECONDS, as the refusal is still looked for below.
        Step(0.3);
        EXPECT_EQ(Snapshot(), dealt) << "typing deals nothing";
        EXPECT_TRUE(scenes().DealNumberPanel->ActiveSelf());
        auto* pad = scenes().DealNumberPanel->GetComponent<DealNumberScript>();
        EXPECT_EQ(pad->Digits(), c.kept);
        // With no digits kept the pad shows its prompt, otherwise the number, such as "Deal #70".
        const std::string shown = *c.kept == '\0' ? DealNumberScript::PROMPT : std::string("Deal #") + c.kept;
        if (c.lastRefused) {
            EXPECT_EQ(number.text->value, DealNumberScript::PROMPT) << "the pad says which numbers it takes";
            EXPECT_EQ(number.text->color, DealNumberScript::REFUSAL_COLOR);
            // Lets the refusal run out, after which the kept digits and the normal colour must be
            // back. For the leading zero the text is the prompt both times, so only the colour
            // tells the two states apart.
            Step(DealNumberScript::REFUSAL_SECONDS + 0.05);
        }
        EXPECT_EQ(number.text->value, shown);
        EXPECT_EQ(number.text->color, ink);
    }
}

// Play with no number (nothing typed, or all of it refused or taken back) deals nothing: the
// pad stays open with its prompt, and takes the next number as though nothing had happened.
TEST_F(DialogPanelsTest, PlayWithNoNumberDealsNothingAndThePadStillTakesOne) {
    struct Case {
        const char* what;
        std::vector<const char*> keys;
    };
    const Case cases[] = {
        {"nothing typed", {}},
        {"a refused leading zero", {"DealDigit0Button"}},
        {"a digit taken back", {"DealDigit5Button", "DealEraseButton"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        StartPlaying();
        const TableSnapshot dealt = Snapshot();
        Show(&SceneScript::DealNumberPanel);
        for (const char* key : c.keys) Do(std::string("press ") + key);
        Do("press DealPlayButton");
        // Outlasts the delay after which Play closes the pad and deals, so a deal started without
        // a number would show here.
        Step(0.5);
        EXPECT_EQ(Snapshot(), dealt) << "no deal was started";
        EXPECT_TRUE(scenes().DealNumberPanel->ActiveSelf());
        EXPECT_EQ(Named("DealNumberText").text->value, DealNumberScript::PROMPT);

        // A digit left over from the keys above would change the number: with the 5 not erased,
        // this would deal 57 instead of 7.
        Do("press DealDigit7Button");
        Do("press DealPlayButton");
        Step(0.3);
        FinishDeal();
        EXPECT_FALSE(scenes().DealNumberPanel->ActiveSelf());
        const auto columns = ClassicDeal::Columns(7);
        for (std::size_t column = 0; column < columns.size(); ++column) {
            std::vector<int> faces;
            // The columns hold indices into cardsList, so each one is turned into its card's face
            // number before it is compared with the classic deal.
            for (int card : deck().tableauDeckArray.at(column))
                faces.push_back(deck().cardsList.at(card)->imageSeq);
            EXPECT_EQ(faces, columns[column]) << "column " << column;
        }
    }
}

TEST_F(DialogPanelsTest, ClosingHelpResumesTheGameOnlyWhenNoOtherPanelIsOpen) {
    StartPlaying();
    // Help from the bar: its close resumes the game, and the back key works on the table again.
    ASSERT_TRUE(game().BottomBtnListener(OpenPanel::Help));
    Step(0.3);
    ASSERT_TRUE(scenes().HelpPanel->ActiveSelf());
    // Far longer than the 0.2 s delays, so nothing from the opening is still under way when the
    // close button is pressed.
    Step(1.5);
    Do("press HelpCloseButton");
    // The close button waits 0.2 s as well: the panel is still open after 0.1 s and gone after
    // 0.25 s.
    Step(0.1);
    EXPECT_TRUE(scenes().HelpPanel->ActiveSelf());
    Step(0.15);
    EXPECT_FALSE(scenes().HelpPanel->ActiveSelf());
    const int time = game().totalTime;
    // Also covers the release of the back key, which comes about a second after a panel closes.
    Step(2.0);
    EXPECT_EQ(game().totalTime, time + 2) << "the clock runs again";
    EXPECT_FALSE(game()._backHandler->isPopupActive);

    // Help over another panel: that panel's own close resumes the game, not help's.
    ASSERT_TRUE(game().BottomBtnListener(OpenPanel::MoreGames));
    Step(0.3);
    // Shown directly, because the bar is refused while another panel is open.
    scenes().HelpVisibility(true);
    Do("back 1");  // the back key closes help first
    EXPECT_FALSE(scenes().HelpPanel->ActiveSelf());
    EXPECT_TRUE(scenes().MoreGamesPanel->ActiveSelf());
    // The flag is set while a panel pauses the game as well, not only when a game is over.
    EXPECT_TRUE(game().isGameCompleted) << "still paused under the more-games panel";
}

TEST_F(DialogPanelsTest, ATouchOnTheBackdropClosesThePanelAndOneOnTheCardDoesNot) {
    struct Case {
        PanelField panel;
        const char* card;
    };
    // The win panel last: closing it deals a new game.
    const Case cases[] = {
        {&SceneScript::ConfirmPanel, "ConfirmCard"},
        {&SceneScript::HelpPanel, "HelpCard"},
        {&SceneScript::MoreGamesPanel, "MoreGamesCard"},
        {&SceneScript::RatePanel, "RateCard"},
        {&SceneScript::SettingsPanel, "SettingsCard"},
        {&SceneScript::StatPanel, "StatCard"},
        {&SceneScript::WinPanel, "WinCard"},
    };
    StartPlaying();
    for (const Case& c : cases) {
        Show(c.panel);
        const Rect card = Named(c.card).WorldRect();
        const int clicks = PlaysOf("click");
        // Midway across the card and 12 units inside its yMax edge. The unchanged click count
        // shows that no button was hit there.
        TouchWorld({(card.xMin + card.xMax) / 2, card.yMax - 12});
        EXPECT_TRUE(Panel(c.panel).ActiveSelf()) << c.card;
        EXPECT_EQ(PlaysOf("click"), clicks) << c.card;
        // A few pixels from the corner of the screen, which no card covers, so the touch lands on
        // the backdrop.
        TouchScreen({4, 4});
        EXPECT_FALSE(Panel(c.panel).ActiveSelf()) << c.card;
        EXPECT_EQ(PlaysOf("click"), clicks + 1) << c.card;
    }
}

TEST_F(DialogPanelsTest, EachCardIsScaledByItsPanelsHandleAndHoldsItsButtons) {
    const std::vector<std::pair<PanelField, const char*>> panels{
        {&SceneScript::WinPanel, "WinCard"},   {&SceneScript::ConfirmPanel, "ConfirmCard"},
        {&SceneScript::HelpPanel, "HelpCard"}, {&SceneScript::MoreGamesPanel, "MoreGamesCard"},
        {&SceneScript::RatePanel, "RateCard"}, {&SceneScript::SettingsPanel, "SettingsCard"},
        {&SceneScript::StatPanel, "StatCard"},
    };
    for (const auto& [field, cardName] : panels) {
        // A plain variable: the lambda below captures it, and clang 14 captures no structured binding.
        const char* name = cardName;
        Object& panel = Panel(field);
        Object& card = Named(name);
        const auto* handle = panel.GetComponent<HelpOrientationHandle>();
        ASSERT_NE(handle, nullptr) << name;
        EXPECT_EQ(handle->scalable, &card) << name;
        EXPECT_LE(card.RectSize().x, DialogPanels::CARD_WIDTH) << name;
        EXPECT_LE(card.RectSize().y, DialogPanels::MAX_CARD_HEIGHT) << name;
        // A button reaching past the card would sit on the backdrop, whose touch closes the panel.
        const Rect outer = card.WorldRect();
        // Looks at every button in the scene and keeps those that have the card among their
        // ancestors. The card and the panel are left out, since either may carry a button of its
        // own and the rule is about what lies on the card.
        engine().Scene().Visit([&](Object& object) {
            if (!object.button || &object == &card || &object == &panel) return;
            for (const Object* up = object.Parent(); up; up = up->Parent()) {
                if (up != &card) continue;
                const Rect inner = object.WorldRect();
                // Both rectangles lie along the axes, so two opposite corners inside the card mean
                // that the whole button is inside.
                EXPECT_TRUE(outer.Contains({inner.xMin, inner.yMin}) &&
                            outer.Contains({inner.xMax, inner.yMax}))
                    << object.Name() << " leaves " << name;
            }
        });
    }
}

TEST_F(DialogPanelsTest, EveryPanelsCardTakesThePortraitScaleOfATallScreen) {
    StartPlaying();
    Do("screen 1080 2400");  // 2.22: the dialogs are scaled down to fit the width
    // Gives the handles time to notice the new screen size and set their scale.
    Step(0.6);
    const float expected = HelpOrientationHandle::PortraitScale(master().GetAR());
    // With an expected scale of 1 the comparisons below would pass even if no handle had done
    // anything.
    ASSERT_LT(expected, 1.0f);
    int panels = 0;
    // Goes through the scene instead of a list of names, so a panel added later is checked too.
    // The dialogs are hidden at this point and are still reached.
    engine().Scene().Visit([&](Object& object) {
        const auto* handle = object.GetComponent<HelpOrientationHandle>();
        if (!handle || !handle->scalable) return;
        ++panels;
        EXPECT_FLOAT_EQ(handle->scalable->localScale.x, expected) << object.Name();
    });
    // Keeps the test from passing because the visit found few handles or none.
    EXPECT_GE(panels, 10) << "the seven dialogs, the deal number, the advert and the leaderboard";
}

TEST_F(DialogPanelsTest, TheSupportMailIsBuiltWithEscapedSubjectAndBody) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Escapes are made byte by byte with lowercase hex digits, so the two bytes of an accented e
    // in UTF-8 become %c3%a9. Letters, digits and the marks in the third row stay as they are, and
    // a space becomes %20, not a plus sign.
    const Case cases[] = {
        {"Regarding Velmora FreeCell", "Regarding%20Velmora%20FreeCell"},
        {"a+b", "a%2bb"},
        {"()*-._~AZaz09", "()*-._~AZaz09"},
        {"?&=#%/", "%3f%26%3d%23%25%2f"},
        {"\xc3\xa9t\xc3\xa9", "%c3%a9t%c3%a9"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RateScript::MyEscapeURL(c.text), c.escaped) << c.text;

    // The address goes into the link unchanged, while subject and body are escaped. The line break
    // in the body becomes %0a.
    rate().SendEmail("help@example.com", "Hi there", "Two lines\nhere");
    EXPECT_EQ(Opened().back(), "mailto:help@example.com?subject=Hi%20there&body=Two%20lines%0ahere");
}

}  // namespace
}  // namespace velmora
