// The player's options for other eyes, the other hand and less motion: four-colour suits, the
// left-handed layout and less motion, each a switch of the settings panel kept in the store.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "art/PictureArt.h"
#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Object.h"
#include "support/GameFixture.h"
#include "ui/SceneScript.h"

namespace velmora {
namespace {

class PlayerOptionsTest : public GameFixture {
protected:
    void OpenSettings() {
        Do("press MenuButton");
        Do("press SettingsButton");
        Step(0.25);
    }
    void CloseSettings() {
        Do("press SettingsCloseButton");
        // Waits out the 0.1 s the settings take to close, so the game is playing again when the
        // helper returns.
        Step(0.15);
    }
    /// Opens the settings, presses `toggle` and closes them again, the game playing on.
    void Switch(const std::string& toggle) {
        OpenSettings();
        Do("press " + toggle);
        CloseSettings();
    }
    // Group 0 is the top row, with the foundations first and free cell 0 at index 4; group 1 is
    // the columns. The positions are copied, so a list taken before a layout change can be
    // compared with one taken after it.
    std::vector<Vector3> PlacesOf(std::size_t group) {
        std::vector<Vector3> places;
        const Object& row = *master().Places().Child(group);
        for (std::size_t i = 0; i < row.ChildCount(); ++i) places.push_back(row.Child(i)->localPosition);
        return places;
    }
    std::vector<float> BarButtonsX() {
        std::vector<float> xs;
        const Object& row = *engine().Scene().FindByName("ButtonRow");
        for (std::size_t i = 0; i < row.ChildCount(); ++i) xs.push_back(row.Child(i)->localPosition.x);
        return xs;
    }
    // A card counts as flying while a tween moves its local position. With less motion a card is
    // put in place without one, so this tells the two apart within the same frame.
    bool Flying(const Card& card) {
        return engine().Tweens().IsRunning(card.GameObject().Id(), TweenProperty::LocalPosition);
    }
};

/// The mean colour of the inked pixels of an ace's face: what is neither paper nor its grey edge.
Color InkOf(const std::string& picture) {
    Image face;
    EXPECT_TRUE(PictureArt::Render(picture, 168, 236, face)) << picture;
    double r = 0, g = 0, b = 0;
    int inked = 0;
    for (int y = 0; y < face.height; ++y) {
        for (int x = 0; x < face.width; ++x) {
            const std::uint8_t* p = face.Pixel(x, y);
            // Keeps only fully opaque pixels whose lowest channel is at most 110. Paper and its
            // grey edge are high in all three channels, while a coloured ink is low in at least
            // one: 200, 30, 30 counts because of its 30, and a grey of 170 does not.
            if (p[3] < 255 || std::min({p[0], p[1], p[2]}) > 110) continue;
            r += p[0];
            g += p[1];
            b += p[2];
            ++inked;
        }
    }
    // A mean over a handful of pixels would say little about the ink, and with none the division
    // below would have no meaningful result, so too little ink is reported here.
    EXPECT_GT(inked, 200) << picture;
    // Divides by the pixel count for the mean and by 255 to bring it into the 0 to 1 range that
    // HueOf compares against.
    const auto mean = [&](double sum) { return static_cast<float>(sum / inked / 255); };
    return {mean(r), mean(g), mean(b), 1};
}

enum class Hue { Black, Red, Blue, Green };

Hue HueOf(Color c) {
    // Tested first, because a nearly black ink still has some channel slightly ahead: 0.10, 0.12,
    // 0.15 is black here and would otherwise come out blue.
    if (std::max({c.r, c.g, c.b}) < 0.2f) return Hue::Black;
    if (c.r > c.g && c.r > c.b) return Hue::Red;
    return c.b > c.g ? Hue::Blue : Hue::Green;
}

TEST(FourColourFacesTest, EachSuitHasItsOwnInkInBothFaceSetsAndTheTwoColourDeckStaysAsItWas) {
    struct Case {
        const char* what;
        int suit;  ///< the face index's suit: clubs, spades, diamonds, hearts
        Hue twoColour;
        Hue fourColour;
    };
    const Case cases[] = {
        {"clubs", 0, Hue::Black, Hue::Green},
        {"spades", 1, Hue::Black, Hue::Black},
        {"diamonds", 2, Hue::Red, Hue::Blue},
        {"hearts", 3, Hue::Red, Hue::Red},
    };
    for (const Case& c : cases) {
        for (const int set : {0, 1}) {
            // An ace and a ten stand for each suit, one face with little on it and one with many
            // pips.
            for (const int rank : {1, 10}) {
                // The picture index counts 13 ranks for each suit from 0, so the ten of diamonds
                // is 2 * 13 + 10 - 1 = 35.
                const std::string face = std::to_string(set) + "/" + std::to_string(c.suit * 13 + rank - 1);
                SCOPED_TRACE(std::string(c.what) + " rank " + std::to_string(rank) + " set " +
                             std::to_string(set));
                // The two decks are separate picture families under the same index, and both are
                // rendered for each face, so a change to the four-colour inks cannot slip into the
                // two-colour deck.
                EXPECT_EQ(HueOf(InkOf("face/" + face)), c.twoColour);
                EXPECT_EQ(HueOf(InkOf("face4/" + face)), c.fourColour);
            }
        }
    }
}

TEST_F(PlayerOptionsTest, FourColourSuitsRefaceTheCardsAtOnceAndTheRedStillGoesOnTheBlack) {
    StartPlaying();
    // Both nines fit the ten of clubs by rank, so the colour rule alone decides which of them may
    // be placed on it.
    Arrange({.columns = {{"10C"}, {"9D"}, {"9C"}}});
    Switch("FourColourToggle");
    ASSERT_EQ(PrefInt(PreferenceKeys::FOUR_COLOUR), 1);
    for (const Card* card : deck().cardsList) {
        const int set = PrefInt(PreferenceKeys::CARD_FACE);
        EXPECT_EQ(card->front, engine().Pictures().Get("face4/" + std::to_string(set) + "/" +
                                                       std::to_string(card->imageSeq)));
    }
    OpenSettings();
    // Picture 26 is 2 * 13 + 0, the ace of diamonds, whose ink differs between the two decks. A
    // button still showing the two-colour art would therefore be noticed.
    EXPECT_EQ(engine().Scene().FindByName("FaceSet1ButtonCard2")->FindChild("Face")->image->picture,
              engine().Pictures().Get("face4/1/26"))
        << "the face-set buttons show the table's inks";
    CloseSettings();
    // A blue diamond goes on a green club; a green club does not.
    DragCard(CardOf("9C"), deck().GetDeckMaxY(0));
    EXPECT_EQ(CardOf("9C").ownerDeckIndex, 2);
    DragCard(CardOf("9D"), deck().GetDeckMaxY(0));
    EXPECT_EQ(CardOf("9D").ownerDeckIndex, 0);
    // The way back is checked too: switching off must repaint the cards from the two-colour
    // pictures at once.
    Switch("FourColourToggle");
    EXPECT_EQ(CardOf("9D").front,
              engine().Pictures().Get("face/" + std::to_string(PrefInt(PreferenceKeys::CARD_FACE)) + "/" +
                                      std::to_string(CardOf("9D").imageSeq)));
}

TEST_F(PlayerOptionsTest, TheLeftHandMirrorsTheTopRowAndTheBarExactlyInEveryLayout) {
    struct Case {
        const char* what;
        int width;
        int height;
        const char* device;
    };
    const Case cases[] = {
        {"portrait", 720, 1280, "portrait"},
        {"landscape, 16:9", 1280, 720, "landscape-left"},
        {"landscape, 20:9", 1600, 720, "landscape-left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        Do("screen " + std::to_string(c.width) + " " + std::to_string(c.height));
        Do(std::string("device ") + c.device);
        StartPlaying();
        // The first positions are the reference for everything below, so the layout is given time
        // to settle before they are read.
        Step(1);
        // Puts one card in a free cell and the ace of clubs on foundation 0, so the top row has
        // cards whose places can be followed. The columns get two cards of their own.
        Arrange({.columns = {{"KC"}, {"QD"}}, .freeCells = {"AH"}, .foundationTops = {1}});
        const std::vector<Vector3> top = PlacesOf(0);
        const std::vector<Vector3> columns = PlacesOf(1);
        const std::vector<float> bar = BarButtonsX();
        Switch("LeftHandToggle");
        Step(0.6);
        ASSERT_EQ(PrefInt(PreferenceKeys::LEFT_HAND), 1);
        const std::vector<Vector3> mirroredTop = PlacesOf(0);
        for (std::size_t i = 0; i < top.size(); ++i) {
            // Compared without a tolerance: the mirrored place must be the exact negative of the
            // original. Places keep their index, so only the sign of x changes, and y stays as it
            // was.
            EXPECT_EQ(mirroredTop[i].x, -top[i].x) << "top place " << i;
            EXPECT_EQ(mirroredTop[i].y, top[i].y) << "top place " << i;
        }
        EXPECT_EQ(PlacesOf(1), columns) << "the columns keep their places and order";
        const std::vector<float> mirroredBar = BarButtonsX();
        // Button i is still button i after the switch; the row is mirrored by position and not by
        // reordering its children.
        for (std::size_t i = 0; i < bar.size(); ++i) EXPECT_EQ(mirroredBar[i], -bar[i]) << "bar button " << i;
        // The cards of the top row follow their places once the game plays again.
        EXPECT_EQ(CardOf("AH").GameObject().localPosition, mirroredTop[4]) << "free cell 0";
        EXPECT_EQ(CardOf("AC").GameObject().localPosition, mirroredTop[0]) << "foundation 0";
        Switch("LeftHandToggle");
        Step(0.6);
        EXPECT_EQ(PlacesOf(0)[4].x, top[4].x) << "switched off, the right hand's layout again";
    }
}

TEST_F(PlayerOptionsTest, LessMotionLandsEveryCardAtOnceAndNoOptionChangesTheTimingsOrTheRecords) {
    // The same deal and the same moves with every option off and with every one on: the frames
    // at which the deal ends, a panel opens, the automatic finish wins and the win panel opens,
    // and the records the win leaves, are the same.
    const auto play = [&](bool options) {
        const bool lessMotion = options;
        Boot();
        for (const auto key :
             {PreferenceKeys::LESS_MOTION, PreferenceKeys::FOUR_COLOUR, PreferenceKeys::LEFT_HAND})
            if (options) engine().Store().SetInt(key, 1);
        // Automatic finish is on in both runs, because the win further down relies on it; it is
        // not one of the options being compared.
        engine().Store().SetInt(PreferenceKeys::AUTO_MOVE, 1);
        std::vector<std::string> marks;
        // Counts only the frames taken through the step helper. The fixed Step calls are the same
        // in both runs, so leaving them out does not disturb the comparison.
        long frame = 0;
        const auto step = [&] {
            Frames(1);
            ++frame;
        };
        Step(4);  // the splash
        bool sawFlight = false;
        // Goes one frame at a time, so that no short flight is missed and the end of the deal is
        // known to the frame.
        while (game().gameState != GameState::playing) {
            step();
            for (const Card* card : deck().cardsList) sawFlight = sawFlight || Flying(*card);
        }
        EXPECT_EQ(sawFlight, !lessMotion) << "the deal's cards fly in only with the motion";
        marks.push_back(std::to_string(frame));
        Do("press MenuButton");
        Do("press HelpButton");
        while (!master().Scenes().HelpPanel->ActiveSelf()) step();
        marks.push_back(std::to_string(frame));
        Do("press HelpCloseButton");
        Step(0.5);
        // Clubs are up to the jack and the other suits up to the queen. The queen of clubs lies on
        // her king, so the single drag to foundation 0 frees it and leaves four kings for the
        // automatic finish.
        Arrange({.columns = {{"KC", "QC"}, {"KS"}, {"KD"}, {"KH"}}, .foundationTops = {11, 12, 12, 12}});
        DragCard(CardOf("QC"), deck().GetObjectiveDeckY(0));
        // Read before any frame is stepped: with the motion the card's tween has just started, and
        // without it there is none.
        EXPECT_EQ(Flying(CardOf("QC")), !lessMotion) << "a move's card lands at once with less motion";
        while (game().gameState != GameState::gamewon) {
            step();
            for (const Card* card : deck().cardsList) {
                if (lessMotion) {
                    EXPECT_FALSE(Flying(*card)) << "the automatic finish moves cards at once";
                }
            }
        }
        marks.push_back(std::to_string(frame));
        while (!master().Scenes().WinPanel->ActiveSelf()) step();
        marks.push_back(std::to_string(frame));
        for (const auto key : {PreferenceKeys::GAMES_WON, PreferenceKeys::TOTAL_WINS, PreferenceKeys::HIGHEST,
                               PreferenceKeys::LEAST_MOVE, PreferenceKeys::LEAST_TIME})
            marks.push_back(std::string(key) + " " + std::to_string(PrefInt(key)));
        // The score list is compared as its stored text, so every entry has to be the same in both
        // runs and not only the best score.
        marks.push_back(engine().Store().GetString(PreferenceKeys::HIGHEST_DATA, ""));
        return marks;
    };
    const std::vector<std::string> plain = play(false);
    // The marks are compared in order, so the index of the first difference tells which event came
    // at another frame or which record differs.
    EXPECT_EQ(play(true), plain) << "deal ended, help panel open, game won, win panel open, the records";
}

TEST_F(PlayerOptionsTest, TheSystemsWishForLessMotionStandsUntilThePlayerChooses) {
    struct Case {
        const char* what;
        bool systemWish;
        int stored;  ///< -1: the player never chose
        bool lessMotion;
    };
    // The system's wish counts only while the key is absent. A stored 0 keeps the motion although
    // the system asks for less, and a stored 1 cuts it although the system does not ask.
    const Case cases[] = {
        {"the system asks, the player never chose", true, -1, true},
        {"the system asks, the player chose the motion", true, 0, false},
        {"the system does not ask, the player chose less", false, 1, true},
        {"neither asks", false, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Boot();
        engine().SetSystemPrefersLessMotion(c.systemWish);
        if (c.stored >= 0) engine().Store().SetInt(PreferenceKeys::LESS_MOTION, c.stored);
        StartPlaying();
        Arrange({.columns = {{"KC"}, {"QD"}}});
        // A red queen on a black king is a legal move, so the card does change place and the
        // missing tween can only come from the option.
        DragCard(CardOf("QD"), deck().GetDeckMaxY(0));
        EXPECT_EQ(Flying(CardOf("QD")), !c.lessMotion);
        OpenSettings();
        // The switch shows the state in force, so it can be on with nothing stored when the system
        // asks for less motion.
        EXPECT_EQ(engine().Scene().FindByName("LessMotionToggleOn")->ActiveSelf(), c.lessMotion);
        Do("press LessMotionToggle");
        // The press turns over the state in force and not a stored number. With the system's wish
        // and an absent key the switch was on, so 0 is written, and from then on the player's
        // choice rules.
        EXPECT_EQ(PrefInt(PreferenceKeys::LESS_MOTION, -1), c.lessMotion ? 0 : 1)
            << "the press turns it over";
    }
}

TEST_F(PlayerOptionsTest, TheOptionsSurviveARestartAndLeaveTheRecordsAlone) {
    const std::string store = testing::TempDir() + "/player-options-store.json";
    std::remove(store.c_str());
    Boot({.storePath = store});
    StartPlaying();
    for (const char* toggle : {"FourColourToggle", "LeftHandToggle", "LessMotionToggle"}) Switch(toggle);
    Step(1.2);  // the store saves a change once it is a second old
    // The second boot knows the choices only from the file, so whatever holds below was saved and
    // read back.
    Boot({.storePath = store});
    StartPlaying();
    EXPECT_EQ(PrefInt(PreferenceKeys::FOUR_COLOUR), 1);
    EXPECT_EQ(PrefInt(PreferenceKeys::LEFT_HAND), 1);
    EXPECT_EQ(PrefInt(PreferenceKeys::LESS_MOTION), 1);
    const Card& card = *deck().cardsList.front();
    EXPECT_EQ(card.front, engine().Pictures().Get("face4/0/" + std::to_string(card.imageSeq)));
    // Places are measured from the middle of the row. The right hand's layout has this cell at a
    // positive x, so a negative one means the mirrored layout was rebuilt from the store.
    EXPECT_LT(PlacesOf(0)[4].x, 0) << "free cell 0 on the left of the portrait row";
    OpenSettings();
    for (const char* on : {"FourColourToggleOn", "LeftHandToggleOn", "LessMotionToggleOn"})
        EXPECT_TRUE(engine().Scene().FindByName(on)->ActiveSelf()) << on;
    std::remove(store.c_str());
}

}  // namespace
}  // namespace velmora
