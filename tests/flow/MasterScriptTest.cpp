/*
 * Drives the booted game through the fixture to check the first master and game objects against
 * duplicates, play from an untouched store, high score reading, cutting and writing, card
 * repainting, and screen ratio rounding. The loading tests share one path: put text under
 * HIGHEST_DATA, call Start() again on the running master, then read highscoreList and the log.
 * Tests that look at cards call StartPlaying() first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/ImageHolder.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Object.h"
#include "platform/Picture.h"
#include "support/GameFixture.h"

namespace velmora {
namespace {

using MasterScriptTest = GameFixture;

TEST_F(MasterScriptTest, ASecondRegistryOrControllerRemovesItselfAndTheFirstStays) {
    StartPlaying();
    // Taken before the duplicates exist, so the later checks compare against the original objects
    // and the original move count.
    MasterScript* first = MasterScript::Instance();
    GameScript* firstGame = GameScript::Instance();
    const int moves = firstGame->totalMoves;
    Object& extra = engine().Scene().Create({.name = "Extra"});
    extra.AddComponent<MasterScript>();
    extra.AddComponent<GameScript>();
    Frames(1);
    EXPECT_EQ(MasterScript::Instance(), first);
    EXPECT_EQ(GameScript::Instance(), firstGame);
    EXPECT_EQ(engine().Scene().FindByName("Extra"), nullptr) << "the duplicate's object is gone";
    EXPECT_EQ(firstGame->totalMoves, moves);
    EXPECT_EQ(first->Deck().cardsList.size(), 52u);
}

// A fresh store is left unwritten at boot and holds no high score; the game then plays by the
// defaults its readers name: sound on, a tap moves a card, the classic two-colour faces, the
// first back and the first background.
TEST_F(MasterScriptTest, AFreshStorePlaysByTheDefaultsAndIsLeftUnwrittenAtBoot) {
    // The comparison works both ways: ORIENT must be present and the other listed keys absent, so
    // a default written back at boot fails here.
    for (const PreferenceKeys::IntKey& entry : PreferenceKeys::INT_KEYS) {
        // Only the layout is published at start, by the orientation watcher.
        EXPECT_EQ(engine().Store().HasKey(entry.key), entry.key == PreferenceKeys::ORIENT) << entry.key;
    }
    EXPECT_FALSE(engine().Store().HasKey(PreferenceKeys::HIGHEST_DATA));
    EXPECT_TRUE(master().highscoreList.list.empty()) << "no high scores yet";
    StartPlaying();
    PictureLibrary& pictures = engine().Pictures();
    // The name carries the card's own number: a card with imageSeq 12 must hold face/0/12, so
    // swapped faces fail too.
    for (const Card* card : deck().cardsList) {
        EXPECT_EQ(pictures.NameOf(card->front), "face/0/" + std::to_string(card->imageSeq));
        EXPECT_EQ(pictures.NameOf(card->back), "back/0");
    }
    const Object* background = engine().Scene().FindByName("Background");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(pictures.NameOf(background->image->picture), "background/0");

    const int clicks = PlaysOf("click");
    Do("press MenuButton");
    EXPECT_EQ(PlaysOf("click"), clicks + 1) << "sound effects are on";
    Do("press MenuButton");

    const int moves = game().totalMoves;
    // The column's last entry is tapped and its value goes straight into the command, so the deck
    // array and tap share one card numbering.
    Do("tap " + std::to_string(deck().tableauDeckArray.at(0).back()));
    Step(0.5);
    EXPECT_EQ(game().totalMoves, moves + 1) << "a tap moves the card";
}

TEST_F(MasterScriptTest, DamagedHighScoreTextLeavesTheListEmptyWithALogLine) {
    // The texts break at different depths: no JSON, a list instead of an object, a list member
    // that is a number, and a complete object followed by a stray x, which must spoil the whole
    // text.
    for (const char* text : {"not json", "[1,2]", R"({"list":5})", R"({"list":[1,2]}x)"}) {
        engine().Store().SetString(PreferenceKeys::HIGHEST_DATA, text);
        master().Start();
        EXPECT_TRUE(master().highscoreList.list.empty()) << text;
        EXPECT_TRUE(engine().GetLog().Contains("HighestData could not be read")) << text;
        EXPECT_EQ(engine().Store().GetString(PreferenceKeys::HIGHEST_DATA), text)
            << "the stored text is kept";
    }
}

TEST_F(MasterScriptTest, OnlyTheUnreadableHighScoreEntriesAreLeftOut) {
    struct Case {
        const char* what;
        const char* entry;
        const char* logged;
    };
    // 2147483648 is one above the largest signed 32-bit value, 18446744073709551615 fits only an
    // unsigned 64-bit integer, and 1e400 is beyond a double, yet the log must quote it as written.
    // The UTF-8 case avoids a raw string because its escape has to become a single byte.
    const Case cases[] = {
        {"no score", R"({"date":"x"})", "no date or no score"},
        {"a date that is a number", R"({"date":1,"score":2})", "its date is the number 1"},
        {"a score of 2^64-1", R"({"date":"x","score":18446744073709551615})", "18446744073709551615"},
        {"a score just past 32 bits", R"({"date":"x","score":2147483648})", "2147483648"},
        {"a fractional score", R"({"date":"x","score":1.5})", "1.5"},
        {"a score of 1e400", R"({"date":"x","score":1e400})", "1e400"},
        {"a date that is not UTF-8", "{\"date\":\"\xff\",\"score\":3}", "not UTF-8"},
        {"a date nested deep", R"({"date":[[[[[[[[[[[[[[[[[[[[[[[["x"]]]]]]]]]]]]]]]]]]]]]]]],"score":3})",
         "a list"},
        {"not an object", "[]", "a list is not an entry"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bad entry stands second, so the log must call it entry 2, counting from one, and the
        // good entry after it proves that reading goes on. The -7 also shows that a negative score
        // is valid.
        const std::string text =
            std::string(R"({"list":[{"date":"a","score":900},)") + c.entry + R"(,{"date":"b","score":-7}]})";
        engine().Store().SetString(PreferenceKeys::HIGHEST_DATA, text);
        master().Start();
        // The constructor takes the score before the date, the reverse of the stored JSON.
        EXPECT_EQ(master().highscoreList.list,
                  (std::vector<HighScoreData>{HighScoreData(900, "a"), HighScoreData(-7, "b")}));
        EXPECT_TRUE(engine().GetLog().Contains("entry 2 was left out")) << engine().GetLog().Lines().back();
        EXPECT_TRUE(engine().GetLog().Contains(c.logged)) << engine().GetLog().Lines().back();
    }
}

TEST_F(MasterScriptTest, AStoredListOfAnyLengthIsCutToTheBestSixAtLoad) {
    // Long enough that sorting it entry by entry at the win would freeze the game.
    std::string text = R"({"list":[)";
    // Scores are 500 where i % 7 is 3, so at 3, 10, 17 and so on, and 0 to 4 elsewhere. That gives
    // 2857 equal best scores, of which the first six must survive, so ties may not be reordered.
    for (int i = 0; i < 20000; ++i) {
        if (i > 0) text += ',';
        text += R"({"date":"d)" + std::to_string(i) + R"(","score":)" +
                std::to_string(i % 7 == 3 ? 500 : i % 5) + "}";
    }
    text += "]}";
    engine().Store().SetString(PreferenceKeys::HIGHEST_DATA, text);
    master().Start();
    const std::vector<HighScoreData> best{HighScoreData(500, "d3"),  HighScoreData(500, "d10"),
                                          HighScoreData(500, "d17"), HighScoreData(500, "d24"),
                                          HighScoreData(500, "d31"), HighScoreData(500, "d38")};
    EXPECT_EQ(master().highscoreList.list, best) << "highest first, equal scores in stored order";
    EXPECT_TRUE(engine().GetLog().Contains("held 20000 entries; keeping the best 6"));
    // A score of 0 is below the sixth entry's 500, so adding it must change nothing.
    master().SetHighScoreData(0);
    EXPECT_EQ(master().highscoreList.list, best);
}

TEST_F(MasterScriptTest, TheStoredListLoadsAtStart) {
    engine().Store().SetString(PreferenceKeys::HIGHEST_DATA,
                               R"({"list":[{"date":"2026/12/01 10:00:00","score":900}]})");
    master().Start();
    ASSERT_EQ(master().highscoreList.list.size(), 1u);
    EXPECT_EQ(master().highscoreList.list[0], HighScoreData(900, "2026/12/01 10:00:00"));
}

TEST_F(MasterScriptTest, HighScoresKeepTheSixBestWithOlderEntriesAheadOfEqualOnes) {
    engine().Wall().SetFixed({2026, 3, 4, 5, 6, 7});
    EXPECT_EQ(master().GetDate(), "2026/03/04 05:06:07");
    const auto& list = master().highscoreList.list;
    master().SetHighScoreData(300);
    EXPECT_EQ(list, std::vector<HighScoreData>{HighScoreData(300, "2026/03/04 05:06:07")});
    // With the 300 from above, the list becomes 500, 500, 400, 300, 200, 100: exactly six, so
    // nothing has been dropped yet.
    for (int score : {500, 100, 500, 200, 400}) master().SetHighScoreData(score);
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0].score, 500);
    EXPECT_EQ(list[5].score, 100);
    // Ties: the newer entry stands after the older one; a new score equal to the sixth is dropped.
    engine().Wall().SetFixed({2026, 3, 4, 9, 9, 9});
    // The clock was moved so that the two scores of 100 differ by date; the old date in last place
    // shows that the newcomer was turned away.
    master().SetHighScoreData(100);
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[5].date, "2026/03/04 05:06:07");
    // 150 beats the sixth score of 100 and takes its place, while the list stays at six.
    master().SetHighScoreData(150);
    EXPECT_EQ(list[5].score, 150);
    EXPECT_EQ(engine().Store().GetString(PreferenceKeys::HIGHEST_DATA), master().highscoreList.ToJson());
}

TEST_F(MasterScriptTest, TheListIsStoredInItsExactForm) {
    master().highscoreList.list = {HighScoreData(1200, "2026/12/23 09:00:00"),
                                   HighScoreData(-5, "a \"quoted\" date")};
    // The limit of 6 is above the two entries, so nothing is cut, but the call still writes the
    // list to the store.
    master().RemoveExtraItems(6);
    EXPECT_EQ(
        engine().Store().GetString(PreferenceKeys::HIGHEST_DATA),
        R"({"list":[{"date":"2026/12/23 09:00:00","score":1200},{"date":"a \"quoted\" date","score":-5}]})");
    master().RemoveExtraItems(0);
    EXPECT_EQ(engine().Store().GetString(PreferenceKeys::HIGHEST_DATA), R"({"list":[]})");
    std::vector<std::string> problems;
    const auto back = HighScoreList::FromJson(R"({"list":[{"date":"d","score":7}]})", problems);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(back->list[0], HighScoreData(7, "d"));
}

// A re-skin repaints every card from the store: its faces for any theme but 0, its backs for 0.
TEST_F(MasterScriptTest, AReskinRepaintsEveryCardAndBetweenDealsTouchesNone) {
    StartPlaying();
    // Both settings change before either repaint, so the first call can show that it leaves the
    // backs at back/0 although the store already asks for 1.
    engine().Store().SetInt(PreferenceKeys::FOUR_COLOUR, 1);
    engine().Store().SetInt(PreferenceKeys::CARD_BACK, 1);
    PictureLibrary& pictures = engine().Pictures();
    // Reads the picture now on the card's image, while front and back are the pictures the card
    // holds for its two sides.
    const auto shown = [&](const Card& card) {
        return pictures.NameOf(card._imageHolder->overrideImage->image->picture);
    };
    master().SetCardsTheme(1);
    for (const Card* card : deck().cardsList) {
        const std::string face = "face4/0/" + std::to_string(card->imageSeq);
        EXPECT_EQ(pictures.NameOf(card->front), face);
        EXPECT_EQ(shown(*card), card->frontVisible ? face : "back/0");
        EXPECT_EQ(pictures.NameOf(card->back), "back/0") << "a face re-skin leaves the backs";
    }
    master().SetCardsTheme(0);
    for (const Card* card : deck().cardsList) {
        EXPECT_EQ(pictures.NameOf(card->back), "back/1");
        if (!card->frontVisible) {
            EXPECT_EQ(shown(*card), "back/1");
        }
    }

    game().RestartGame();
    Step(0.5);  // the old cards are gone, the new ones not yet made
    // The two calls below are meant to meet an empty deck, so the test stops if cards are still
    // there.
    ASSERT_TRUE(deck().cardsList.empty());
    master().SetCardsTheme(1);
    master().SetCardsTheme(0);
    game().AlignCards(-1);
    FinishDeal();
    ASSERT_EQ(deck().cardsList.size(), 52u);
    for (const Card* card : deck().cardsList)
        EXPECT_EQ(shown(*card), "face4/0/" + std::to_string(card->imageSeq)) << "the new deal wears the skin";
}

TEST_F(MasterScriptTest, ScreenRatioIsLongOverShortToTheHundredth) {
    struct Case {
        int width;
        int height;
        double ratio;
    };
    // 1280 / 720 is 1.777..., rounded to 1.78, and 2400 / 1080 is 2.222..., rounded to 2.22. The
    // first two cases swap width and height and must give the same ratio.
    const Case cases[] = {{720, 1280, 1.78},  {1280, 720, 1.78},  {1080, 2400, 2.22},
                          {1000, 1000, 1.00}, {1080, 2052, 1.90}, {1080, 2160, 2.00}};
    for (const Case& c : cases) {
        engine().GetScreen().width = c.width;
        engine().GetScreen().height = c.height;
        EXPECT_DOUBLE_EQ(master().GetAR(), c.ratio) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace velmora
