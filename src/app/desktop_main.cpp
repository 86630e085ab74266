// velmora: the game in a desktop window. Interactive by default; with --script it runs the
// driver's command language against the live window (answers on standard output) and with
// --screenshot it saves the window as a PNG when the script ends.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

#include "app/GameArt.h"
#include "app/driver/Driver.h"
#include "app/driver/LaunchOptions.h"
#include "art/FontRasterizer.h"
#include "art/PngWriter.h"
#include "flow/GameScript.h"
#include "platform/Engine.h"
#include "platform/LocalServices.h"
#include "platform/Utf8.h"
#include "platform/sdl/DesktopLoop.h"
#include "platform/sdl/DesktopNotificationScheduler.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlWindow.h"
#include "scene/TableScene.h"

namespace velmora {
namespace {

constexpr int DEFAULT_WIDTH = 540;
constexpr int DEFAULT_HEIGHT = 960;
constexpr const char* TITLE = "Velmora FreeCell";
/// Bytes from which a block has pages of its own (main): a card's picture at the smallest screen
/// is more; the scene's many small blocks stay on the heap.
constexpr int PIXELS_ON_OWN_PAGES_FROM = 16 << 10;

bool HasOption(const std::vector<std::string>& args, const std::string& option) {
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (args[i] == option) return true;
    }
    return false;
}

void UseMixer(Engine& engine) {
    // The mixer opens at the first sound (the deal's riffle, after the splash), not before the first frame.
    Log& log = engine.GetLog();
    engine.SetAudioDevice(SdlAudioDevice::OpenAtFirstSound(
        engine.Clock(), GameArt::Callbacks().synthesizeSound, [&log](const std::string& error) {
            log.Write("desktop: no audio device (" + error + "); running silent");
        }));
}

/// Runs the command file against the window; 0 when every command succeeded, 3 otherwise.
int RunScript(const std::vector<std::string>& lines, Engine& engine, DesktopLoop& loop, int fps) {
    Driver driver(engine, fps, Driver::ScreenTurning::ShapeIsOrientation);
    bool closed = false;
    driver.SetFrameObserver([&] {
        closed = closed || !loop.Pump();
        loop.Draw();
    });
    driver.RunFrames(1);
    int status = 0;
    for (std::size_t i = 0; i < lines.size() && !closed && !driver.QuitRequested(); ++i) {
        const auto answer = driver.Execute(lines[i]);
        if (!answer) continue;
        std::cout << *answer << '\n' << std::flush;
        if (answer->rfind(R"({"error")", 0) == 0) {
            std::cerr << "velmora: script line " << i + 1 << ": " << Utf8::EscapeInvalid(lines[i]) << ": "
                      << *answer << '\n';
            status = 3;
        }
    }
    return status;
}

/// Reads the command file into `lines`; false (with a message) when it cannot be read.
bool ReadScript(const std::string& path, std::vector<std::string>& lines) {
    std::ifstream file(path);
    if (!file) {
        std::cerr << "velmora: cannot read the script " << path << "\n";
        return false;
    }
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return true;
}

/// The engine's settings for a window: its drawable size is the screen and its shape the
/// orientation; the desktop platform unless one is named; the store in the user's folder.
EngineConfig WindowConfig(const LaunchOptions& options, const std::vector<std::string>& args,
                          const SdlWindow& window) {
    EngineConfig config = options.engine;
    const SdlWindow::Size drawable = window.DrawableSize();
    config.screen.width = drawable.width;
    config.screen.height = drawable.height;
    config.screen.deviceOrientation = SdlWindow::OrientationOf(drawable);
    if (!HasOption(args, "--platform")) config.platform = PlatformKind::Desktop;
    if (config.storePath.empty()) {
        const std::string folder = SdlWindow::PreferenceFolder("Velmora", "FreeCell");
        if (!folder.empty()) config.storePath = folder + "store.json";
    }
    config.logToStderr = true;
    return config;
}

/// The services, the wall clock, the font, the mixer and the table scene of one run of the game.
void StartGame(Engine& engine, const LaunchOptions& options, bool scripted) {
    if (options.services.value_or(ServiceKind::Local) == ServiceKind::Local) {
        InstallLocalServices(engine);
        engine.SetNotificationScheduler(
            std::make_unique<DesktopNotificationScheduler>(engine.Wall(), engine.GetLog()));
    }
    if (options.now) {
        engine.Wall().SetFixed(*options.now);
    } else if (!scripted) {
        engine.Wall().UseSystemClock();
    }
    if (!FontRasterizer::Shared().Ready())
        engine.GetLog().Write("desktop: no font, texts stay blank: " + FontRasterizer::Shared().LastError());
    UseMixer(engine);  // before the scene: its sources keep the device
    TableScene::Load(engine);
    if (options.deal != 0) GameScript::OfTable().AskForDeal({.number = options.deal});
}

/// Runs the script against the window, then saves the screenshot if one is asked for.
int RunScripted(const std::vector<std::string>& script, const LaunchOptions& options, Engine& engine,
                DesktopLoop& loop) {
    int status = RunScript(script, engine, loop, options.fps);
    if (!options.screenshot.empty()) {
        Image image;
        if (!loop.Screenshot(image) || !WritePng(image, options.screenshot)) {
            std::cerr << "velmora: could not save the screenshot " << options.screenshot << "\n";
            status = 1;
        }
    }
    return status;
}

int Main(const std::vector<std::string>& args) {
    LaunchOptions options;
    std::string error;
    if (!LaunchOptions::Parse(args, LaunchProgram::Desktop, options, error)) {
        std::cerr
            << "velmora: " << error << "\n"
            << "usage: velmora [--size WxH] [--store FILE] [--platform android|desktop] [--fps N]\n"
               "               [--now \"YYYY-MM-DD HH:MM:SS\"] [--script FILE] [--screenshot FILE.png]\n"
               "               [--services local|scripted] [--deal N] [--insets T,R,B,L]\n";
        return 2;
    }
    std::vector<std::string> script;
    if (!options.script.empty() && !ReadScript(options.script, script)) return 1;
    const bool scripted = !options.script.empty() || !options.screenshot.empty();
    const int width = options.sizeGiven ? options.engine.screen.width : DEFAULT_WIDTH;
    const int height = options.sizeGiven ? options.engine.screen.height : DEFAULT_HEIGHT;
    auto window = SdlWindow::Open(TITLE, width, height, error);
    if (!window) {
        std::cerr << "velmora: no display available (" << error
                  << "); to run without a screen use xvfb-run velmora or velmora-headless\n";
        return 1;
    }
    const EngineConfig config = WindowConfig(options, args, *window);
    if (!scripted) {
        // A loaded progress file ends a run; the game starts again on the store it left.
        for (bool again = true; again; options.deal = 0) {
            Engine engine(config);
            StartGame(engine, options, scripted);
            DesktopLoop loop(*window, engine, GameArt::Callbacks(), DesktopLoop::Mode::Interactive);
            loop.Run();
            again = loop.RestartRequested();
        }
        return 0;
    }
    Engine engine(config);
    StartGame(engine, options, scripted);
    DesktopLoop loop(*window, engine, GameArt::Callbacks(), DesktopLoop::Mode::Scripted);
    const int status = RunScripted(script, options, engine, loop);
    engine.Quit();
    return status;
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
#ifdef M_ARENA_MAX
    // Pictures are painted on several threads at once and freed on the main one: one heap for
    // all of them keeps what is freed there for the next pictures, where a heap per thread would
    // hold it apart and the program would grow with every thread that ever painted.
    mallopt(M_ARENA_MAX, 1);
#endif
#ifdef M_MMAP_THRESHOLD
    // Pixels (pictures painted, their textures, the cache's evictions) come and go in blocks of
    // every size. Left to itself the C library raises its threshold for pages of their own to the
    // largest block freed, a screen, and then serves pixels from the heap, whose holes of the
    // wrong sizes grow it game after game. Every block of a card's size and up gets pages of its
    // own, given back to the system the moment the picture goes.
    mallopt(M_MMAP_THRESHOLD, velmora::PIXELS_ON_OWN_PAGES_FROM);
#endif
    return velmora::Main(std::vector<std::string>(argv + 1, argv + argc));
}
