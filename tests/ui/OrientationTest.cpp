#include <gtest/gtest.h>

#include "cards/Card.h"
#include "cards/DeckManager.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "flow/PreferenceKeys.h"
#include "support/GameFixture.h"
#include "ui/BottomBarManagerScript.h"
#include "ui/GameOrientationHandle.h"
#include "ui/HelpOrientationHandle.h"
#include "ui/SceneScript.h"

namespace velmora {
namespace {

class OrientationTest : public GameFixture {
protected:
    SceneScript& scenes() { return *master()._sceneHandle; }
    Object& Table() { return *master()._gameOrientationHandle->scalable.front(); }
    Object& BarRow() { return *master()._bottomBarHandle->GameObject().Child(0); }
    Vector3 ColumnPlace(std::size_t i) { return master().PlaceHolders->Child(1)->Child(i)->localPosition; }
};

TEST_F(OrientationTest, TurningToLandscapeCoversTheScreenSwitchesTheCanvasAndLaysEverythingOut) {
    StartPlaying();
    Do("device landscape-left");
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
    const Card& first = *deck().cardsList[0];
    EXPECT_EQ(first.GameObject().localPosition.x, -385) << "the cards followed their places";
    EXPECT_EQ(PrefInt(PreferenceKeys::CARD_FACE), 1) << "landscape cards use the second face set";

    Do("device portrait");
    Step(0.8);
    EXPECT_EQ(engine().GetCanvas().ReferenceResolution(), (Vector2{720, 1280}));
    EXPECT_EQ(ColumnPlace(0), (Vector3{-315, -165, 0}));
    EXPECT_EQ(first.GameObject().localPosition.x, -315);
}

TEST_F(OrientationTest, FlatUpsideDownAndLeftToRightReadingsChangeNothing) {
    StartPlaying();
    for (const char* device : {"face-up", "face-down", "portrait-upside-down"}) {
        Do(std::string("device ") + device);
        Frames(2);
        EXPECT_FALSE(scenes().HiderPanel->ActiveSelf()) << device;
        EXPECT_EQ(PrefInt(PreferenceKeys::ORIENT), 0) << device;
    }
    Do("device landscape-left");
    Step(1.0);
    Do("device landscape-right");
    Frames(2);
    EXPECT_FALSE(scenes().HiderPanel->ActiveSelf());
    EXPECT_EQ(PrefInt(PreferenceKeys::ORIENT), 1);
}

TEST_F(OrientationTest, StartingInLandscapeLaysOutTheLandscapeTable) {
    EngineConfig config;
    config.screen = {.width = 1280, .height = 720, .deviceOrientation = DeviceOrientation::LandscapeLeft};
    Boot(config);
    EXPECT_EQ(PrefInt(PreferenceKeys::ORIENT), 1);
    StartPlaying();
    EXPECT_EQ(engine().GetCanvas().ReferenceResolution(), (Vector2{1280, 720}));
    EXPECT_EQ(ColumnPlace(7), (Vector3{385, -35, 0}));
}

TEST_F(OrientationTest, ScalesFollowTheRatioBands) {
    struct Case {
        int width;
        int height;
        const char* device;
        float table;
        float dialog;
        float bar;
    };
    const Case cases[] = {
        {1080, 2400, "portrait", 0.77f, 0.81f, 0.79f},
        {2400, 1080, "landscape-left", 1.15f, 1.0f, 1.0f},
        {1080, 2160, "portrait", 0.86f, 0.9f, 0.92f},
        {1080, 2106, "portrait", 1.0f, -1,
         -1},  // 1.95: in no band; the game's items stay at 1, the rest as they were
        {2106, 1080, "landscape-left", 1.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Boot();
        // A dialog's content, as each dialog panel carries one.
        Object& content = engine().Scene().Create({.name = "Content", .scale = {0.5f, 0.5f, 0}});
        auto* dialog = engine().Scene().Create({.name = "Dialog"}).AddComponent<HelpOrientationHandle>();
        dialog->scalable = &content;
        BarRow().localScale = {0.5f, 0.5f, 0};
        Do("screen " + std::to_string(c.width) + " " + std::to_string(c.height));
        Do(std::string("device ") + c.device);
        StartPlaying();
        Step(0.5);
        dialog->AlignObjects();
        const std::string label = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_FLOAT_EQ(Table().localScale.x, c.table) << label;
        EXPECT_FLOAT_EQ(content.localScale.x, c.dialog < 0 ? 0.5f : c.dialog) << label;
        EXPECT_FLOAT_EQ(BarRow().localScale.x, c.bar < 0 ? 0.5f : c.bar) << label;
    }
}

TEST_F(OrientationTest, On16By9InPortraitTheTableIsAtOneAndDialogsAndBarKeepTheirScale) {
    Object& bar = BarRow();
    bar.localScale = {0.6f, 0.6f, 0};
    StartPlaying();
    EXPECT_FLOAT_EQ(Table().localScale.x, 1.0f);
    EXPECT_FLOAT_EQ(bar.localScale.x, 0.6f) << "1.78 is band b, where the bar keeps its scale";
}

TEST_F(OrientationTest, ATurnWhileTheGameIsNotPlayableIsMadeUpWhenPlayResumes) {
    engine().Store().SetInt(PreferenceKeys::TOTAL_WINS, 1);  // the rate panel follows this deal
    Step(3.5);
    FinishDeal();
    ASSERT_EQ(game().gameState, GameState::pausing);
    Do("device landscape-left");
    Step(1.0);
    const Card& first = *deck().cardsList[0];
    EXPECT_EQ(ColumnPlace(0).x, -385);
    EXPECT_EQ(first.GameObject().localPosition.x, -315) << "the cards wait while the game is not playable";
    game().RemovePause();  // the rate panel closes
    Step(0.4);
    EXPECT_EQ(first.GameObject().localPosition.x, -385) << "the skipped realignment runs once play resumes";
}

}  // namespace
}  // namespace velmora
