// The real table drawn the desktop way: through the deal and a drag, redrawing only the damage
// (into a target in memory, or straight into a window's surface) must give the pixels of a full
// redraw, and a frame in which one card moves redraws and shows a small part of the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "SoftwareCanvas.h"
#include "app/driver/Driver.h"
#include "art/FontRasterizer.h"
#include "art/PictureArt.h"
#include "flow/GameScript.h"
#include "platform/Engine.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "scene/TableScene.h"
#include "ui/SplashScript.h"

namespace velmora {
namespace {

constexpr int WIDTH = 270;
constexpr int HEIGHT = 480;
constexpr int FPS = 60;
/// The splash, then the deal: 0.75 s to clear the table and make the cards, one card a frame
/// (each 0.01 s wait lasts the frame it ends on), and 0.5 s for the last card's flight to land.
constexpr double DEAL_SECONDS = 0.75 + 52.0 / FPS + 0.5;
/// Past the end of the deal by a few frames, wherever it falls.
constexpr double SETTLE_SECONDS = 6;
static_assert(SETTLE_SECONDS > SplashScript::SPLASH_SECONDS + DEAL_SECONDS + 5.0 / FPS);
static_assert(GameScript::DEAL_FLIGHT_SECONDS < 0.5, "the last card lands within the deal's end");

ArtCallbacks GameArt() {
    return {
        .renderPicture = [](const std::string& name, int w, int h,
                            Image& out) { return PictureArt::Render(name, w, h, out); },
        .renderText = [](const TextData& text, int w, int h,
                         float size) { return FontRasterizer::Shared().RenderTextBox(text, w, h, size); }};
}

enum class Surface { InMemory, IntoAWindow };

const char* NameOf(Surface surface) {
    return surface == Surface::InMemory ? "InMemory" : "IntoAWindow";
}

void PrintTo(Surface surface, std::ostream* out) {
    *out << NameOf(surface);
}

class GameFramesTest : public ::testing::TestWithParam<Surface> {
protected:
    void SetUp() override {
        if (GetParam() == Surface::IntoAWindow) {
            // SDL's offscreen window: a real window surface, with no display needed.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            // Both in windows: blending rounds a little differently into another pixel format.
            std::string error;
            window = SdlWindow::Open("frames", WIDTH, HEIGHT, error);
            fullWindow = SdlWindow::Open("full frames", WIDTH, HEIGHT, error);
            ASSERT_TRUE(window && fullWindow) << error;
        }
        limited = std::make_unique<FrameRenderer>(window ? window->Renderer() : limitedCanvas.Renderer(),
                                                  GameArt());
        full = std::make_unique<FrameRenderer>(fullWindow ? fullWindow->Renderer() : fullCanvas.Renderer(),
                                               GameArt());
        full->SetAlwaysFull(true);
    }

    Engine engine{EngineConfig{.screen = {.width = WIDTH, .height = HEIGHT}}};
    SoftwareCanvas limitedCanvas{WIDTH, HEIGHT};
    SoftwareCanvas fullCanvas{WIDTH, HEIGHT};
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlWindow> fullWindow;
    std::unique_ptr<FrameRenderer> limited;
    std::unique_ptr<FrameRenderer> full;
    std::vector<double> presentedShare;  ///< of each frame that drew anything
    int framesCompared = 0;
    int framesDiffering = 0;
    std::vector<double> damagedShare;  ///< of each frame that drew anything

    void DrawBoth() {
        const DrawList list = engine.BuildDrawList();
        const bool changed = limited->Draw(list, engine.Pictures(), WIDTH, HEIGHT);
        full->Draw(list, engine.Pictures(), WIDTH, HEIGHT);
        if (changed) {
            damagedShare.push_back(static_cast<double>(limited->LastStats().damagedPixels) /
                                   (WIDTH * HEIGHT));
            limited->Present();
            presentedShare.push_back(static_cast<double>(limited->LastStats().presentedPixels) /
                                     (WIDTH * HEIGHT));
        }
        Image a;
        Image b;
        ASSERT_TRUE(limited->ReadPixels(a));
        ASSERT_TRUE(full->ReadPixels(b));
        ++framesCompared;
        if (a.rgba != b.rgba) ++framesDiffering;
    }

    static double Median(std::vector<double> values) {
        if (values.empty()) return 0;
        std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
        return values[values.size() / 2];
    }
};

TEST_P(GameFramesTest, DamageLimitedFramesMatchFullFramesAndACardDragRedrawsLittle) {
    TableScene::Load(engine);
    Driver driver(engine, FPS);
    driver.SetFrameObserver([this] { DrawBoth(); });
    driver.RunFrames(1);
    const auto ran = nlohmann::json::parse(driver.Execute("run " + std::to_string(SETTLE_SECONDS)).value());
    const long frames = std::lround(SETTLE_SECONDS * FPS);
    EXPECT_EQ(ran["frames"], frames);
    EXPECT_NEAR(ran["t"].get<double>(), static_cast<double>(1 + frames) / FPS, 1e-9)
        << "one frame of 1/60 s each";
    const auto dealt = nlohmann::json::parse(driver.Execute("dump").value());
    ASSERT_EQ(dealt["state"], "playing");
    ASSERT_TRUE(dealt["dealer"].empty()) << "the drag comes after the last card is dealt";
    ASSERT_TRUE(dealt["canPressBtns"]);
    damagedShare.clear();
    presentedShare.clear();
    ASSERT_EQ(driver.Execute("drag 35 col6"), R"({"ok":true})");
    const std::vector<double> dragFrames = damagedShare;
    const std::vector<double> dragShown = presentedShare;
    driver.Execute("run 0.5");
    EXPECT_EQ(framesDiffering, 0) << "of " << framesCompared << " frames";
    ASSERT_GE(dragFrames.size(), 8u);
    EXPECT_LT(Median(dragFrames), 0.1);  // a card is about 1% of the screen
    if (GetParam() == Surface::IntoAWindow) {
        EXPECT_LT(Median(dragShown), 0.1);
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, GameFramesTest, ::testing::Values(Surface::InMemory, Surface::IntoAWindow),
                         [](const ::testing::TestParamInfo<Surface>& surface) {
                             return std::string(NameOf(surface.param));
                         });

}  // namespace
}  // namespace velmora
