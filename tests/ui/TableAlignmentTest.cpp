#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/CardIndex.h"
#include "cards/DeckManager.h"
#include "cards/ImageHolder.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "scene/TableScene.h"
#include "support/GameFixture.h"
#include "ui/BottomBarManagerScript.h"
#include "ui/BottomPlaceAlignmentScript.h"
#include "ui/TopPlaceAlignmentScript.h"

namespace velmora {
namespace {

class TableAlignmentTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        StartPlaying();
    }

    void SetScreen(int width, int height) {
        engine().GetScreen().width = width;
        engine().GetScreen().height = height;
    }

    /// "Orient" as the layout reads it now; the orientation watcher writes the device's
    /// reading again at the next frame, so everything that reads it runs before that.
    void SetOrient(int orient) { engine().Store().SetInt(PreferenceKeys::ORIENT, orient); }

    // No frame runs between writing the orientation and the two calls, so both rows are laid out
    // for the same orientation.
    void LayOutPlaces(int orient) {
        SetOrient(orient);
        master().BottomPlaces().AlignPlaces(0);
        master().TopPlaces().AlignPlaces(0);
    }

    /// The local positions of the places of a row: 0 the top row, 1 the column row.
    std::vector<Vector3> Places(std::size_t row) {
        std::vector<Vector3> positions;
        const Object& places = *master().Places().Child(row);
        // The vector grows with the children actually present, so a missing or extra place fails
        // the comparison with the eight expected ones.
        for (std::size_t i = 0; i < places.ChildCount(); ++i)
            positions.push_back(places.Child(i)->localPosition);
        return positions;
    }

    // Eight places at one height. With x0 -315 and step 90 the last lands at -315 + 7 * 90 = 315,
    // so the row is centred on zero.
    static std::vector<Vector3> ColumnRow(float x0, float step, float y) {
        std::vector<Vector3> row;
        for (int i = 0; i < 8; ++i) row.push_back({x0 + step * static_cast<float>(i), y, 0});
        return row;
    }

    // Two stacks of four, the first at -x and the second at x. Place 5 has i % 4 = 1 and so stands
    // at (x, -185).
    static std::vector<Vector3> LandscapeTopRow(float x) {
        std::vector<Vector3> row;
        for (int i = 0; i < 8; ++i)
            row.push_back({i < 4 ? -x : x, -35.0f - 150.0f * static_cast<float>(i % 4), 0});
        return row;
    }

    /// Every face, clubs, spades, diamonds and hearts from the ace up.
    static std::vector<std::string> Faces(std::size_t count) {
        const char* ranks[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
        const char* suits = "CSDH";
        std::vector<std::string> faces;
        // The rank repeats every 13 cards and the suit moves on, so k = 13 gives "AS". The count
        // must not exceed 52, as there are only four suits to index.
        for (std::size_t k = 0; k < count; ++k) faces.push_back(std::string(ranks[k % 13]) + suits[k / 13]);
        return faces;
    }
};

TEST_F(TableAlignmentTest, PortraitPlacesStandInTwoRowsWhateverTheRatio) {
    // Written out because the spacing is uneven: steps of 88 inside each group of four, but 102
    // across the middle, from -51 to 51.
    const std::vector<Vector3> top{{-315, -25, 0}, {-227, -25, 0}, {-139, -25, 0}, {-51, -25, 0},
                                   {51, -25, 0},   {139, -25, 0},  {227, -25, 0},  {315, -25, 0}};
    struct Case {
        int width;
        int height;
    };
    const Case cases[] = {{720, 1280}, {1080, 2400}, {1000, 1200}, {1000, 1910}, {1000, 2050}};
    for (const Case& c : cases) {
        SetScreen(c.width, c.height);
        LayOutPlaces(0);
        EXPECT_EQ(Places(0), top) << c.width << "x" << c.height;
        EXPECT_EQ(Places(1), ColumnRow(-315, 90, -165)) << c.width << "x" << c.height;
    }
}

TEST_F(TableAlignmentTest, LandscapePlacesSpreadByTheRatioBand) {
    // X: the foundations' and free cells' distance from the centre; x0 and step: the column row.
    struct Case {
        int width;
        int height;
        float x;
        float x0;
        float step;
    };
    const Case cases[] = {
        {1200, 1000, 490, -385, 110},  // 1.20, below every band
        {1250, 1000, 490, -385, 110},  // 1.25, band a
        {1900, 1000, 490, -385, 110},  // 1.90, band b
        {1910, 1000, 490, -385, 110},  // 1.91, no band
        {1990, 1000, 490, -385, 110},  // 1.99, no band
        {2000, 1000, 560, -455, 130},  // 2.00, band c
        {2040, 1000, 560, -455, 130},  // 2.04, band c
        {2050, 1000, 590, -455, 130},  // 2.05, band d
        {2190, 1000, 590, -455, 130},  // 2.19, band e
        {2200, 1000, 620, -455, 130},  // 2.20, band f
        {1000, 2200, 620, -455, 130},  // the ratio is the long side over the short one
    };
    for (const Case& c : cases) {
        SetScreen(c.width, c.height);
        LayOutPlaces(1);
        EXPECT_EQ(Places(0), LandscapeTopRow(c.x)) << c.width << "x" << c.height;
        EXPECT_EQ(Places(1), ColumnRow(c.x0, c.step, -35)) << c.width << "x" << c.height;
    }
}

TEST_F(TableAlignmentTest, AScreenRatioHalfwayBetweenHundredthsGoesToTheEvenOne) {
    struct Case {
        int width;
        int height;
        double ratio;
    };
    // These ratios are exact in binary, so they are true ties: 1.125 goes down to 1.12, while
    // 1.375 goes up to 1.38. Rounding halves up would give 1.13 and fail the first two rows.
    const Case cases[] = {{1125, 1000, 1.12}, {1000, 1125, 1.12}, {1375, 1000, 1.38}, {1875, 1000, 1.88}};
    for (const Case& c : cases) {
        SetScreen(c.width, c.height);
        EXPECT_DOUBLE_EQ(master().GetAR(), c.ratio) << c.width << "x" << c.height;
    }
}

TEST_F(TableAlignmentTest, CardsFollowMovedPlacesAFifthOfASecondLaterOnlyWhilePlaying) {
    Arrange({.columns = {{"KS", "QH"}}});
    Card& first = CardOf("KS");
    const Vector3 before = first.GameObject().localPosition;
    SetScreen(2200, 1000);

    game().gameState = GameState::pausing;
    SetOrient(1);
    master().AlignPlaceHolders(1);
    // At 2200x1000 the ratio is 2.20, whose column row starts at -455, so the first column's place
    // has already left its portrait spot.
    const Vector3 place = deck().tableauDeck[0]->localPosition;
    EXPECT_EQ(place, (Vector3{-455, -35, 0})) << "the places move at once";
    Step(0.5);
    EXPECT_EQ(first.GameObject().localPosition, before) << "no card moves while the game is paused";

    game().gameState = GameState::playing;
    // The orientation has to be written again, because the frames run during the pause have let
    // the watcher overwrite it.
    SetOrient(1);
    master().AlignPlaceHolders(1);
    // The check falls one frame before the delay runs out. The twelfth frame reaches it, and the
    // further 0.3 s gives the card time to finish its move.
    Frames(11);
    EXPECT_EQ(first.GameObject().localPosition, before) << "not before 0.2 s";
    Frames(1);
    Step(0.3);
    EXPECT_EQ(first.GameObject().localPosition, place);
}

TEST_F(TableAlignmentTest, ColumnsStepByTheirGapsAndCloseUpByLengthOnlyInLandscapeShowingTheWholeIndex) {
    // The first card lies face down: the step below it is the face-down gap, every other step
    // the face-up gap (defaults 25 and 35). A landscape column closes up with its length, but a
    // face-up step never hides the index its face set draws (29 units compact, 35 classic) while
    // the column has room above the bar, as it has here.
    constexpr int CLASSIC = CardIndex::CLASSIC_FACES;
    constexpr int COMPACT = CardIndex::COMPACT_FACES;
    struct Case {
        int orient;
        int faceSet;
        std::size_t cards;
        float faceDownStep;
        float faceUpStep;
    };
    const Case cases[] = {
        {1, COMPACT, 6, 25, 35},  {1, COMPACT, 7, 20, 29},  {1, COMPACT, 10, 20, 29},
        {1, COMPACT, 11, 15, 29}, {1, COMPACT, 13, 15, 29}, {1, COMPACT, 14, 10, 29},
        {1, COMPACT, 16, 10, 29}, {1, CLASSIC, 7, 20, 35},  {1, CLASSIC, 16, 10, 35},
        {0, CLASSIC, 20, 25, 35}, {0, COMPACT, 20, 25, 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cards) + " cards, orient " + std::to_string(c.orient) + ", face set " +
                     std::to_string(c.faceSet));
        engine().Store().SetInt(PreferenceKeys::CARD_FACE, c.faceSet);
        engine().Store().SetInt(PreferenceKeys::CARD_FACE_PICKED, 1);
        master().SetCardsTheme(1);
        const std::vector<std::string> faces = Faces(c.cards);
        Arrange({.columns = {faces}});
        CardOf(faces.front()).frontVisible = false;
        SetOrient(c.orient);
        game().AlignCards(0);
        Step(0.3);
        const Vector3 place = deck().tableauDeck[0]->localPosition;
        float y = place.y;
        for (std::size_t j = 0; j < faces.size(); ++j) {
            const Vector3 at = CardOf(faces[j]).GameObject().localPosition;
            EXPECT_EQ(at.x, place.x) << "card " << j;
            EXPECT_NEAR(at.y, y, 0.01f) << "card " << j;
            y -= j == 0 ? c.faceDownStep : c.faceUpStep;
        }
    }
}

TEST_F(TableAlignmentTest, ALongLandscapeColumnFillsTheRoomAboveTheBarWithoutHidingTheIndex) {
    // A landscape column steps wide enough to show each covered card's whole index (the compact
    // faces' strip, 29 units) where the room above the bar allows; otherwise its exposed card
    // ends on the bar's top, and never closer than the gap of its length (15 for 14 to 16 cards,
    // 10 from 17 on).
    enum class Spread { WholeIndex, FillsTheRoom, Closest };
    struct Case {
        const char* what;
        const char* screen;
        std::size_t cards;
        Spread spread;
        float closest = 10;
    };
    const Case cases[] = {
        {"13 cards on a 16:9 phone", "1280 720", 13, Spread::WholeIndex},
        {"16 cards on a 16:9 phone", "1280 720", 16, Spread::FillsTheRoom, 15},
        {"19 cards, the longest a game builds, on a 16:9 phone", "1280 720", 19, Spread::FillsTheRoom},
        {"17 cards on a 20:9 phone", "2400 1080", 17, Spread::FillsTheRoom},
        {"40 cards have no room: the narrowest gap", "1280 720", 40, Spread::Closest},
        {"17 cards on a 4:3 tablet", "1600 1200", 17, Spread::WholeIndex},
        {"17 cards on an almost square window", "1300 1200", 17, Spread::WholeIndex},
    };
    const float wholeIndex = CardIndex::Strip(CardIndex::COMPACT_FACES) * TableScene::CARD_SIZE.y;
    Do("device landscape-left");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Do(std::string("screen ") + c.screen);
        Step(0.5);
        const std::vector<std::string> faces = Faces(c.cards);
        Arrange({.columns = {faces}});
        ASSERT_EQ(CardOf(faces.front()).faceSet, CardIndex::COMPACT_FACES);
        const Object& first = CardOf(faces.front()).GameObject();
        const Object& exposed = CardOf(faces.back()).GameObject();
        const float step =
            (first.localPosition.y - exposed.localPosition.y) / static_cast<float>(c.cards - 1);
        for (std::size_t j = 1; j < faces.size(); ++j) {
            const float y = CardOf(faces[j]).GameObject().localPosition.y;
            ASSERT_NEAR(y, first.localPosition.y - step * static_cast<float>(j), 0.01f) << "card " << j;
        }
        const float barTop = master().BottomBar().GameObject().WorldRect().yMax;
        const float scale = exposed.WorldScale().y;
        switch (c.spread) {
            case Spread::WholeIndex:
                EXPECT_NEAR(step, wholeIndex, 0.01f);
                EXPECT_GT(exposed.WorldRect().yMin, barTop);
                break;
            case Spread::FillsTheRoom:
                EXPECT_GT(step, c.closest);
                EXPECT_LT(step, wholeIndex);
                EXPECT_NEAR(exposed.WorldRect().yMin, barTop, 0.01f * scale)
                    << "the exposed card sits on the bar";
                break;
            case Spread::Closest:
                EXPECT_FLOAT_EQ(step, c.closest);
                break;
        }
    }
}

TEST_F(TableAlignmentTest, AFirstDealInLandscapeStepsByTheFacesItShows) {
    // The faces follow the layout at every alignment; the columns must step by the new faces'
    // index at once, not by the old ones' until the next move.
    Boot({.screen = {.width = 1280, .height = 720, .deviceOrientation = DeviceOrientation::LandscapeLeft}});
    StartPlaying();
    const auto& column = deck().tableauDeckArray[0];
    ASSERT_EQ(column.size(), 7u);
    const Card& first = *deck().CardAt(column[0]);
    const Card& second = *deck().CardAt(column[1]);
    EXPECT_EQ(first.faceSet, CardIndex::COMPACT_FACES);
    EXPECT_NEAR(first.GameObject().localPosition.y - second.GameObject().localPosition.y,
                CardIndex::Strip(CardIndex::COMPACT_FACES) * TableScene::CARD_SIZE.y, 0.01f);
}

TEST_F(TableAlignmentTest, TheHighlightKeepsOnlyTheExposedRunBright) {
    struct Case {
        std::vector<std::string> column;
        int faceDown;
        std::vector<float> brightness;
    };
    // The run is followed upwards from the exposed card while ranks rise by one and colours
    // alternate. In the fourth row 5D on 9S breaks it, so 10H and 9S are dimmed although they fit
    // each other.
    const Case cases[] = {
        {{"9S"}, -1, {1}},
        {{"9S", "8C"}, -1, {0.4f, 1}},  // the exposed card lies on its own colour
        {{"KD", "9S", "8H", "7C"}, -1, {0.4f, 1, 1, 1}},
        {{"10H", "9S", "5D", "4C"}, -1, {0.4f, 0.4f, 1, 1}},
        {{"KD", "QS", "JH"}, -1, {1, 1, 1}},
        {{"KD", "QS", "JH"}, 0, {0.4f, 1, 1}},  // a face-down card ends the run
    };
    // The nine does not follow the king, so this column would dim KD if the highlight were on.
    // That makes the white result meaningful.
    Arrange({.columns = {{"KD", "9S", "8H", "7C"}}});
    for (const char* face : {"KD", "9S"}) {
        EXPECT_EQ(CardOf(face)._imageHolder->overrideImage->image->color, Color::White())
            << "with the highlight off";
    }
    engine().Store().SetInt(PreferenceKeys::HIGHLIGHT, 1);
    for (const Case& c : cases) {
        // Two empty columns come first, so the tested column has index 2, the one passed to
        // AlignCards.
        Arrange({.columns = {{}, {}, c.column}});
        if (c.faceDown >= 0) {
            CardOf(c.column[static_cast<std::size_t>(c.faceDown)]).frontVisible = false;
        }
        game().AlignCards(2);
        for (std::size_t j = 0; j < c.column.size(); ++j) {
            const Card& card = CardOf(c.column[j]);
            EXPECT_FLOAT_EQ(card.disableColor, c.brightness[j])
                << c.column.back() << " column, card " << c.column[j];
            // A face-down card still gets the dimmed value in disableColor, but its image stays
            // white. In the last case KD holds 0.4 and is drawn untinted.
            const Color tint = card.frontVisible ? Color::Grey(c.brightness[j]) : Color::White();
            EXPECT_EQ(card._imageHolder->overrideImage->image->color, tint)
                << c.column.back() << " column, card " << c.column[j];
        }
    }
}

}  // namespace
}  // namespace velmora
