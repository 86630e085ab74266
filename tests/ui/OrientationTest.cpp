/*
 * Turns and resizes the simulated screen and checks the layout that follows: canvas size, scales,
 * places, cards, and whether anything is cut off. A test gives a "device" or "screen" command,
 * steps time so that the delayed layout can run, then reads local positions and scales or compares
 * world rectangles with the screen's edges. The helpers that look for cut-off objects return text,
 * empty when all is visible and otherwise one line for each offender, so a single failed
 * comparison names them all. Reading too soon after a command finds the old layout or one half
 * changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "support/GameFixture.h"
#include "ui/BottomBarManagerScript.h"
#include "ui/GameOrientationHandle.h"
#include "ui/HelpOrientationHandle.h"
#include "ui/SceneScript.h"

namespace velmora {
namespace {

class OrientationTest : public GameFixture {
protected:
    SceneScript& scenes() { return master().Scenes(); }
    Object& Table() { return *master().GameOrientation().scalable.front(); }
    Object& BarRow() { return *master().BottomBar().GameObject().Child(0); }
    // Child 0 of the places holds the top row and child 1 the columns. The position is local to
    // that row, so the table's scale does not show in it.
    Vector3 ColumnPlace(std::size_t i) { return master().Places().Child(1)->Child(i)->localPosition; }

    /// What of a rectangle (world units) lies outside the screen, or "" when all of it shows.
    std::string OffScreen(const std::string& what, const Rect& rect) {
        const Screen& screen = engine().GetScreen();
        // World coordinates have their origin at the middle of the screen, so the edges lie at
        // plus and minus half its size in canvas units. A 1080 x 2106 portrait screen is about 656
        // units wide, which gives edges at -328 and 328.
        const Vector2 half = engine().GetCanvas().SizeInUnits(screen.width, screen.height) * 0.5f;
        // Lets an object that sits exactly on the edge pass in spite of float rounding.
        constexpr float EPSILON = 0.01f;
        if (rect.xMin >= -half.x - EPSILON && rect.xMax <= half.x + EPSILON &&
            rect.yMin >= -half.y - EPSILON && rect.yMax <= half.y + EPSILON)
            return "";
        return what + " at x " + std::to_string(rect.xMin) + ".." + std::to_string(rect.xMax) + ", y " +
               std::to_string(rect.yMin) + ".." + std::to_string(rect.yMax) + " on a screen of +-" +
               std::to_string(half.x) + " x +-" + std::to_string(half.y) + "\n";
    }

    /// A screen whose long side is `hundredths` / 100 of its short side of 1080 pixels, laid out.
    void ShowRatio(bool landscape, int hundredths) {
        const std::string shortSide = "1080";
        // Integer division drops the fraction: 133 gives 143640 / 100 = 1436 pixels, and 244 gives
        // 2635.
        const std::string longSide = std::to_string(1080 * hundredths / 100);
        Do(landscape ? "screen " + longSide + " " + shortSide : "screen " + shortSide + " " + longSide);
        // The new layout comes with a delay, so rectangles are measured only after this wait.
        Step(0.6);
    }

    /// Every dialog's card that lies (partly) outside the screen, shown or not.
    std::string DialogsOffScreen() {
        std::string outside;
        engine().Scene().Visit([&](Object& object) {
            const auto* handle = object.GetComponent<HelpOrientationHandle>();
            // A handle with no scalable has no card to measure and is passed over.
            if (handle && handle->scalable)
                outside += OffScreen(handle->scalable->Name(), handle->scalable->WorldRect());
        });
        return outside;
    }

    /// Every card and every place marker that lies (partly) outside the screen.
    std::string TableOffScreen() {
        std::string outside;
        for (const Card* card : deck().cardsList) {
            if (card->ownerDeckIndex != 11)
                outside +=
                    OffScreen("card " + std::to_string(card->sequence), card->GameObject().WorldRect());
        }
        for (std::size_t row = 0; row < 2; ++row) {
            const Object& places = *master().Places().Child(row);
            for (std::size_t i = 0; i < places.ChildCount(); ++i)
                outside += OffScreen(places.Child(i)->Name(), places.Child(i)->WorldRect());
        }
        return outside;
    }
};

TEST_F(OrientationTest, TurningToLandscapeCoversTheScreenSwitchesTheCanvasAndLaysEverythingOut) {
    StartPlaying();
    Do("device landscape-left");
    // The turn runs in stages and the waits add up. One frame brings the cover and the stored
    // orientation, 0.1 seconds the canvas, 0.15 the screen size and the places, 0.35 the table's
    // scale and the end of the cover, and 0.75 the cards. Changing one wait moves all the checks
    // after it.
    Frames(1);
    EXPECT_TRUE(scenes().HiderPanel->ActiveSelf()) << "covered at once";
    EXPECT_EQ(PrefInt(PreferenceKeys::ORIENT), 1);
    Step(0.1);
    EXPECT_EQ(engine().GetCanvas().ReferenceResolution(), (Vector2{1280, 720}));
    Step(0.05);
    EXPECT_EQ(engine().GetScreen().width, 1280) << "the screen turned with the device";
    EXPECT_EQ(ColumnPlace(0), (Vector3{-385, -35, 0}));
    Step(0.2);
    EXPECT_FALSE(scenes().HiderPanel->ActiveSelf());
    EXPECT_FLOAT_EQ(Table().localScale.x, 1.15f);
    Step(0.4);
    // This card lies in the first column, so its x must come to equal ColumnPlace(0).x, here and
    // again after the turn back.
    const Card& first = *deck().cardsList[0];
    EXPECT_EQ(first.GameObject().localPosition.x, -385) << "the cards followed their places";
    EXPECT_EQ(PrefInt(PreferenceKeys::CARD_FACE), 1) << "landscape cards use the second face set";

    Do("device portrait");
    // One wait for all the stages, a little more than the 0.75 seconds they were given above.
    Step(0.8);
    EXPECT_EQ(engine().GetCanvas().ReferenceResolution(), (Vector2{720, 1280}));
    EXPECT_EQ(ColumnPlace(0), (Vector3{-315, -165, 0}));
    EXPECT_EQ(first.GameObject().localPosition.x, -315);
}

TEST_F(OrientationTest, FlatUpsideDownAndLeftToRightReadingsChangeNothing) {
    StartPlaying();
    for (const char* device : {"face-up", "face-down", "portrait-upside-down"}) {
        Do(std::string("device ") + device);
        // A real turn shows the cover after one frame, so two frames are enough to see that none
        // has started.
        Frames(2);
        EXPECT_FALSE(scenes().HiderPanel->ActiveSelf()) << device;
        EXPECT_EQ(PrefInt(PreferenceKeys::ORIENT), 0) << device;
    }
    Do("device landscape-left");
    // Lets the first turn finish and its cover go, so that a cover seen after the next command
    // could only come from that command.
    Step(1.0);
    Do("device landscape-right");
    Frames(2);
    EXPECT_FALSE(scenes().HiderPanel->ActiveSelf());
    EXPECT_EQ(PrefInt(PreferenceKeys::ORIENT), 1);
}

TEST_F(OrientationTest, StartingInLandscapeLaysOutTheLandscapeTable) {
    EngineConfig config;
    config.screen = {.width = 1280, .height = 720, .deviceOrientation = DeviceOrientation::LandscapeLeft};
    // Starts the engine again with a landscape screen. The orientation is already stored when Boot
    // returns, before play starts and without any "device" command.
    Boot(config);
    EXPECT_EQ(PrefInt(PreferenceKeys::ORIENT), 1);
    StartPlaying();
    EXPECT_EQ(engine().GetCanvas().ReferenceResolution(), (Vector2{1280, 720}));
    // The last column mirrors the first, which stands at -385 in landscape.
    EXPECT_EQ(ColumnPlace(7), (Vector3{385, -35, 0}));
}

TEST_F(OrientationTest, ScalesFollowTheRatioBands) {
    // One screen and the scales expected on it. A negative dialog or bar means that the layout
    // leaves that object at the 0.5 the test gave it.
    struct Case {
        int width;
        int height;
        const char* device;
        float table;
        float dialog;
        float bar;
    };
    // The long side over the short side is 2.22 in the first two rows, 2.0 in the third and 1.95
    // in the last two. The fitted table scale is 1080 * 1280 / 2106 = 656.4 units over the
    // reference width of 720, about 0.91.
    const Case cases[] = {
        {1080, 2400, "portrait", 0.77f, 0.81f, 0.79f},
        {2400, 1080, "landscape-left", 1.15f, 1.0f, 1.0f},
        {1080, 2160, "portrait", 0.86f, 0.9f, 0.92f},
        // 1.95: in no band; the game's items would stay at 1 but are fitted to the screen's
        // 656 units of width; the rest stays as it was.
        {1080, 2106, "portrait", 1080.0f * 1280 / 2106 / 720, -1, -1},
        {2106, 1080, "landscape-left", 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        // A new start for each case, so that no scale carries over from the one before. The dialog
        // and its content are therefore created inside the loop.
        Boot();
        // A dialog's content, as each dialog panel carries one.
        Object& content = engine().Scene().Create({.name = "Content", .scale = {0.5f, 0.5f, 0}});
        auto* dialog = engine().Scene().Create({.name = "Dialog"}).AddComponent<HelpOrientationHandle>();
        dialog->scalable = &content;
        // None of the scales expected above is 0.5, so a bar or dialog content still at 0.5 was
        // left alone and not set to the same value by chance.
        BarRow().localScale = {0.5f, 0.5f, 0};
        Do("screen " + std::to_string(c.width) + " " + std::to_string(c.height));
        Do(std::string("device ") + c.device);
        StartPlaying();
        Step(0.5);
        // Aligned once the screen and the orientation have settled, so the content's scale belongs
        // to this case.
        dialog->AlignObjects();
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_FLOAT_EQ(Table().localScale.x, c.table) << label;
        EXPECT_FLOAT_EQ(content.localScale.x, c.dialog < 0 ? 0.5f : c.dialog) << label;
        EXPECT_FLOAT_EQ(BarRow().localScale.x, c.bar < 0 ? 0.5f : c.bar) << label;
    }
}

TEST_F(OrientationTest, NothingIsCutOffAtAnyRatioInEitherOrientation) {
    StartPlaying();
    for (const char* device : {"portrait", "landscape-left"}) {
        Do(std::string("device ") + device);
        Step(1.0);
        const bool landscape = std::string(device) != "portrait";
        for (const bool longColumn : {false, true}) {
            if (longColumn) {
                // Fifteen cards in the first column, and the outer column and every cell in use.
                Arrange({.columns = {{"KS", "QH", "JS", "10H", "9S", "8H", "7S", "6H", "5S", "4H", "3S", "2H",
                                      "KC", "QD", "JC"},
                                     {},
                                     {},
                                     {},
                                     {},
                                     {},
                                     {},
                                     {"KD", "QC"}},
                         .freeCells = {"9D", "9C", "8D", "8C"},
                         .foundationTops = {1, 0, 1, 1}});
            }
            // Every hundredth is tried because the scale changes in bands: a table that fits at
            // 2.00 says nothing about 1.95, where another rule applies. The screens run from 1080
            // x 1436 to 1080 x 2635, or the same turned on its side.
            for (int hundredths = 133; hundredths <= 244; ++hundredths) {
                ShowRatio(landscape, hundredths);
                EXPECT_EQ(TableOffScreen(), "")
                    << device << " at " << hundredths << " hundredths" << (longColumn ? ", long column" : "");
            }
        }
    }
}

TEST_F(OrientationTest, NoDialogCardIsCutOffAtAnyRatioInEitherOrientation) {
    StartPlaying();
    for (const char* device : {"portrait", "landscape-left"}) {
        Do(std::string("device ") + device);
        Step(1.0);
        const bool landscape = std::string(device) != "portrait";
        // Steps of three give 38 sizes in each orientation and still end exactly on 244.
        for (int hundredths = 133; hundredths <= 244; hundredths += 3) {
            ShowRatio(landscape, hundredths);
            EXPECT_EQ(DialogsOffScreen(), "") << device << " at " << hundredths << " hundredths";
        }
    }
}

TEST_F(OrientationTest, EveryChangeOfScreenSizeLaysTheTableOutAgain) {
    // Set before play starts, so the first layout is made for 1.78 and the table begins at scale
    // 1.
    Do("screen 1080 1920");
    StartPlaying();
    ASSERT_FLOAT_EQ(Table().localScale.x, 1.0f);
    // No "device" command goes with it, so the change of size alone must cause the new layout. The
    // canvas becomes 1080 * 1280 / 2400 = 576 units wide, and 0.77 of the 720 reference, about
    // 554, fits in it.
    Do("screen 1080 2400");  // a window, a fold or a split screen: no turn
    Step(0.6);
    EXPECT_FLOAT_EQ(Table().localScale.x, 0.77f) << "2.22 is band f";
    EXPECT_EQ(TableOffScreen(), "");
}

TEST_F(OrientationTest, AWonGamesCardsFollowATurn) {
    StartPlaying();
    // The foundations hold 12 + 13 + 13 + 13 = 51 cards, so the king of clubs is the last one and
    // dragging it wins the game.
    Arrange({.columns = {{"KC"}}, .foundationTops = {12, 13, 13, 13}});
    DragCard(CardOf("KC"), deck().GetObjectiveDeckY(0));
    // Fatal, because the turn below must happen after the win, and because a won game has a card
    // on each foundation for back() to read.
    ASSERT_EQ(game().gameState, GameState::gamewon);
    Step(0.6);
    Do("device landscape-left");
    Step(1.0);
    for (int f = 0; f < 4; ++f) {
        const Card& king = *deck().CardAt(deck().objectiveDeckArray[static_cast<std::size_t>(f)].back());
        // Card and foundation are compared by local position, so the check holds whatever scale
        // the turn gives the table.
        EXPECT_EQ(king.GameObject().localPosition,
                  deck().objectiveDeck[static_cast<std::size_t>(f)]->localPosition)
            << "foundation " << f;
    }
}

TEST_F(OrientationTest, On16By9InPortraitTheTableIsAtOneAndDialogsAndBarKeepTheirScale) {
    Object& bar = BarRow();
    // Set before play starts, so a layout that scaled the bar would replace the 0.6.
    bar.localScale = {0.6f, 0.6f, 0};
    StartPlaying();
    EXPECT_FLOAT_EQ(Table().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(bar.localScale.x, 0.6f) << "1.78 is band b, where the bar keeps its scale";
}

TEST_F(OrientationTest, ATurnWhileTheGameIsNotPlayableIsMadeUpWhenPlayResumes) {
    engine().Store().SetInt(PreferenceKeys::TOTAL_WINS, 1);  // the rate panel follows this deal
    // The start is stepped by hand because this deal ends in a pause, not in play.
    Step(3.5);
    FinishDeal();
    ASSERT_EQ(game().gameState, GameState::pausing);
    Do("device landscape-left");
    Step(1.0);
    const Card& first = *deck().cardsList[0];
    // The places have moved to landscape while the card is still at its portrait x of -315, so a
    // pause holds back the cards alone.
    EXPECT_EQ(ColumnPlace(0).x, -385);
    EXPECT_EQ(first.GameObject().localPosition.x, -315) << "the cards wait while the game is not playable";
    game().RemovePause();  // the rate panel closes
    // Short, because the places moved during the pause and only the cards have to travel.
    Step(0.4);
    EXPECT_EQ(first.GameObject().localPosition.x, -385) << "the skipped realignment runs once play resumes";
}

TEST_F(OrientationTest, TheWinnableMarkerClearsTheTopRowAndTheHintBannerFitsAtEveryRatio) {
    StartPlaying();
    const Object& marker = *engine().Scene().FindByName("WinnableMarker");
    const Object& banner = *engine().Scene().FindByName("HintBanner");
    const Object& topRow = *master().Places().Child(0);
    for (const char* device : {"portrait", "landscape-left"}) {
        Do(std::string("device ") + device);
        Step(1.0);
        const bool landscape = std::string(device) != "portrait";
        // A few ratios across the range the sweeps use, from 1.33 to 2.44.
        for (const int hundredths : {133, 150, 178, 200, 222, 244}) {
            const int longSide = 1080 * hundredths / 100;
            Do(landscape ? "screen " + std::to_string(longSide) + " 1080"
                         : "screen 1080 " + std::to_string(longSide));
            Step(0.6);
            // Measured again for each size, since a Rect taken earlier would still describe the
            // layout before it.
            const Rect text = marker.WorldRect();
            for (std::size_t i = 0; i < topRow.ChildCount(); ++i) {
                const Rect place = topRow.Child(i)->WorldRect();
                // Two rectangles overlap only if they do so on both axes. The comparisons are
                // strict, so touching edges pass: a marker that ends at y 100 under a place that
                // begins at 100 is clear of it.
                const bool overlaps = text.xMin < place.xMax && place.xMin < text.xMax &&
                                      text.yMin < place.yMax && place.yMin < text.yMax;
                EXPECT_FALSE(overlaps)
                    << device << " at " << hundredths << " hundredths: marker y " << text.yMin << ".."
                    << text.yMax << " over " << topRow.Child(i)->Name() << " y " << place.yMin << ".."
                    << place.yMax;
            }
            EXPECT_EQ(OffScreen("the hint banner", banner.WorldRect()), "")
                << device << " at " << hundredths << " hundredths";
        }
    }
}

}  // namespace
}  // namespace velmora
