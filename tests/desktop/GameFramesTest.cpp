// The real table drawn the desktop way: through the deal and a drag, redrawing only the damage
// must give the pixels of a full redraw, and a frame in which one card moves redraws a small
// part of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SoftwareCanvas.h"
#include "app/driver/Driver.h"
#include "art/FontRasterizer.h"
#include "art/PictureArt.h"
#include "platform/Engine.h"
#include "platform/sdl/FrameRenderer.h"
#include "scene/TableScene.h"

namespace velmora {
namespace {

constexpr int WIDTH = 270;
constexpr int HEIGHT = 480;

ArtCallbacks GameArt() {
    return {
        .renderPicture = [](const std::string& name, int w, int h,
                            Image& out) { return PictureArt::Render(name, w, h, out); },
        .renderText = [](const TextData& text, int w, int h,
                         float size) { return FontRasterizer::Shared().RenderTextBox(text, w, h, size); }};
}

class GameFramesTest : public ::testing::Test {
protected:
    Engine engine{EngineConfig{.screen = {.width = WIDTH, .height = HEIGHT}}};
    SoftwareCanvas limitedCanvas{WIDTH, HEIGHT};
    SoftwareCanvas fullCanvas{WIDTH, HEIGHT};
    FrameRenderer limited{limitedCanvas.Renderer(), GameArt()};
    FrameRenderer full{fullCanvas.Renderer(), GameArt()};
    int framesCompared = 0;
    int framesDiffering = 0;
    std::vector<double> damagedShare;  ///< of each frame that drew anything

    void DrawBoth() {
        const DrawList list = engine.BuildDrawList();
        const bool changed = limited.Draw(list, engine.Pictures(), WIDTH, HEIGHT);
        full.Draw(list, engine.Pictures(), WIDTH, HEIGHT);
        if (changed)
            damagedShare.push_back(static_cast<double>(limited.LastStats().damagedPixels) / (WIDTH * HEIGHT));
        Image a;
        Image b;
        ASSERT_TRUE(limited.ReadPixels(a));
        ASSERT_TRUE(full.ReadPixels(b));
        ++framesCompared;
        if (a.rgba != b.rgba) ++framesDiffering;
    }

    static double Median(std::vector<double> values) {
        if (values.empty()) return 0;
        std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
        return values[values.size() / 2];
    }
};

TEST_F(GameFramesTest, DamageLimitedFramesMatchFullFramesAndACardDragRedrawsLittle) {
    full.SetAlwaysFull(true);
    TableScene::Load(engine);
    Driver driver(engine, 60);
    driver.SetFrameObserver([this] { DrawBoth(); });
    driver.RunFrames(1);
    ASSERT_EQ(driver.Execute("run 6"), R"({"frames":360,"t":6.016666666666651})");
    damagedShare.clear();
    ASSERT_EQ(driver.Execute("drag 35 col6"), R"({"ok":true})");
    const std::vector<double> dragFrames = damagedShare;
    driver.Execute("run 0.5");
    EXPECT_EQ(framesDiffering, 0) << "of " << framesCompared << " frames";
    ASSERT_GE(dragFrames.size(), 8u);
    EXPECT_LT(Median(dragFrames), 0.1);  // a card is about 1% of the screen
}

}  // namespace
}  // namespace velmora
