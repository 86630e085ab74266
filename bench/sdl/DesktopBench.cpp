// The desktop drawing path with SDL's software renderer in an offscreen window, at 1080x1920 or
// the size `--size WxH` gives:
//  - one frame of the dealt table, the engine's update and the drawing measured apart;
//  - the floor: the same visible table drawn as plainly as SDL allows (FloorTable);
//  - the first frame, when every picture and text is rasterised;
//  - a frame in which one card moves, damage-limited against a full redraw;
//  - a second of the clock at rest, and turns of the phone.
// bench/report.sh runs the game's and the floor's benchmarks alone, in alternated processes, and
// gives their ratios.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FloorTable.h"
#include "app/driver/Driver.h"
#include "art/FontRasterizer.h"
#include "art/PictureArt.h"
#include "flow/GameScript.h"
#include "platform/Engine.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "scene/TableScene.h"

namespace velmora {
namespace {

/// The screen every benchmark draws, in pixels.
struct BenchScreen {
    int width = 1080;
    int height = 1920;
};
BenchScreen& Size() {
    static BenchScreen screen;
    return screen;
}
constexpr float CARD_STEP = 12;  ///< pixels a dragged card travels in one frame

ArtCallbacks GameArt() {
    return {
        .renderPicture = [](const std::string& name, int w, int h,
                            Image& out) { return PictureArt::Render(name, w, h, out); },
        .renderText = [](const TextData& text, int w, int h,
                         float size) { return FontRasterizer::Shared().RenderTextBox(text, w, h, size); }};
}

/// One offscreen window and one dealt table, shared by every benchmark.
struct Table {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Engine> engine;
    std::string error;

    Table() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window = SdlWindow::Open("bench", Size().width, Size().height, error);
        if (!window) return;
        engine = std::make_unique<Engine>(
            EngineConfig{.screen = {.width = Size().width, .height = Size().height}});
        TableScene::Load(*engine);
        Driver driver(*engine, 60);
        driver.RunFrames(6 * 60);  // the splash and the deal
        if (!GameScript::Instance() || GameScript::Instance()->gameState != GameState::playing)
            error = "the table was not dealt";
    }

    static Table& Shared() {
        static Table table;
        return table;
    }
    bool Ready(benchmark::State& state) const {
        if (error.empty()) return true;
        state.SkipWithError(error.c_str());
        return false;
    }
    /// The dealt table's list with its topmost card moved by `dx`.
    DrawList WithCardMoved(float dx) const {
        DrawList list = engine->BuildDrawList();
        for (auto item = list.rbegin(); item != list.rend(); ++item) {
            if (engine->Pictures().NameOf(item->picture).rfind("face/", 0) == 0) {
                item->rect.x += dx;
                break;
            }
        }
        return list;
    }
};

void BM_EngineUpdate(benchmark::State& state) {
    Table& table = Table::Shared();
    if (!table.Ready(state)) return;
    for (auto _ : state) table.engine->Frame(1.0 / 60);
}
BENCHMARK(BM_EngineUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_BuildDrawList(benchmark::State& state) {
    Table& table = Table::Shared();
    if (!table.Ready(state)) return;
    for (auto _ : state) benchmark::DoNotOptimize(table.engine->BuildDrawList());
    state.counters["items"] = static_cast<double>(table.engine->BuildDrawList().size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// A whole frame through the game's drawing path: the draw list, every item, presented.
void BM_DrawFullFrame(benchmark::State& state) {
    Table& table = Table::Shared();
    if (!table.Ready(state)) return;
    FrameRenderer renderer(table.window->Renderer(), GameArt());
    renderer.SetAlwaysFull(true);
    Engine& engine = *table.engine;
    renderer.Draw(engine.BuildDrawList(), engine.Pictures(), Size().width, Size().height);  // rasterise once
    for (auto _ : state) {
        renderer.Draw(engine.BuildDrawList(), engine.Pictures(), Size().width, Size().height);
        renderer.Present();
    }
    state.counters["textures"] = static_cast<double>(renderer.Cache().Count());
}
BENCHMARK(BM_DrawFullFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// The first frame after a start or a resize: every picture and text rasterised afresh.
void BM_DrawFirstFrameCold(benchmark::State& state) {
    Table& table = Table::Shared();
    if (!table.Ready(state)) return;
    Engine& engine = *table.engine;
    for (auto _ : state) {
        FrameRenderer renderer(table.window->Renderer(), GameArt());
        renderer.Draw(engine.BuildDrawList(), engine.Pictures(), Size().width, Size().height);
        renderer.Present();
    }
}
BENCHMARK(BM_DrawFirstFrameCold)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

/// The floor: the same visible table, laid out as the game lays it out, drawn as plainly as SDL
/// allows (FloorTable), straight into the window and presented.
void BM_FloorFrame(benchmark::State& state) {
    Table& table = Table::Shared();
    if (!table.Ready(state)) return;
    SDL_Renderer* sdl = table.window->Renderer();
    Engine& engine = *table.engine;
    const FloorTable floor(sdl, FloorLayout::FromDrawList(engine.BuildDrawList(), engine.Pictures(),
                                                          Size().width, Size().height));
    if (!floor.Ready()) {
        state.SkipWithError("the floor's pictures did not render");
        return;
    }
    for (auto _ : state) {
        floor.Draw();
        SDL_RenderPresent(sdl);
    }
    state.counters["operations"] = floor.Operations();
}
BENCHMARK(BM_FloorFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// One card slides a step each frame, back and forth; the rest of the table stays.
void OneCardMoves(benchmark::State& state, bool full) {
    Table& table = Table::Shared();
    if (!table.Ready(state)) return;
    FrameRenderer renderer(table.window->Renderer(), GameArt());
    renderer.SetAlwaysFull(full);
    const DrawList lists[2] = {table.WithCardMoved(0), table.WithCardMoved(CARD_STEP)};
    const PictureLibrary& pictures = table.engine->Pictures();
    renderer.Draw(lists[0], pictures, Size().width, Size().height);
    renderer.Draw(lists[1], pictures, Size().width, Size().height);  // both positions rasterised
    long long damaged = 0;
    int frame = 0;
    for (auto _ : state) {
        renderer.Draw(lists[frame++ % 2], pictures, Size().width, Size().height);
        renderer.Present();
        damaged += renderer.LastStats().damagedPixels;
    }
    state.counters["damaged_share"] = static_cast<double>(damaged) / static_cast<double>(state.iterations()) /
                                      (static_cast<double>(Size().width) * Size().height);
}
void BM_OneCardMovesDamageLimited(benchmark::State& state) {
    OneCardMoves(state, false);
}
void BM_OneCardMovesFullRedraw(benchmark::State& state) {
    OneCardMoves(state, true);
}
BENCHMARK(BM_OneCardMovesDamageLimited)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_OneCardMovesFullRedraw)->Unit(benchmark::kMicrosecond)->UseRealTime();

/// The clock ticks on the table at rest: what one second of game time draws and shows, against
/// the clock's own box.
void BM_RestSecond(benchmark::State& state) {
    Table& table = Table::Shared();
    if (!table.Ready(state)) return;
    FrameRenderer renderer(table.window->Renderer(), GameArt());
    Engine& engine = *table.engine;
    for (int settle = 0; settle < 2; ++settle) {  // the first frame, then its tints baked
        renderer.Draw(engine.BuildDrawList(), engine.Pictures(), Size().width, Size().height);
        renderer.Present();
    }
    long long shown = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            engine.Frame(1.0 / 60);
            if (renderer.Draw(engine.BuildDrawList(), engine.Pictures(), Size().width, Size().height)) {
                renderer.Present();
                shown += renderer.LastStats().presentedPixels;
            }
        }
    }
    long long clockBox = 0;
    for (const DrawItem& item : engine.BuildDrawList()) {
        if (item.kind == DrawItem::Kind::Text && item.text.value.rfind("Time:", 0) == 0)
            clockBox = ScreenBox::Snap(item.rect).Area();
    }
    state.counters["shown_px_per_s"] = static_cast<double>(shown) / static_cast<double>(state.iterations());
    state.counters["clock_box_px"] = static_cast<double>(clockBox);
}
BENCHMARK(BM_RestSecond)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

/// Turns of the phone, portrait to landscape and back, each frame run, drawn and shown as the
/// desktop does (the window takes the screen's new shape); the slowest frame is what a player
/// sees as a stall. Runs last: it leaves the table turned and its caches full.
void BM_TurnTheTable(benchmark::State& state) {
    Table& table = Table::Shared();
    if (!table.Ready(state)) return;
    Engine& engine = *table.engine;
    FrameRenderer renderer(table.window->Renderer(), GameArt());
    Driver driver(engine, 60);
    double slowest = 0;
    long long overBudget = 0;
    std::size_t rasterised = 0;
    const auto frames = [&](int count) {
        for (int frame = 0; frame < count; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            driver.RunFrames(1);
            const Screen& screen = engine.GetScreen();
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(table.window->Window(), &w, &h);
            if (w != screen.width || h != screen.height) {
                SDL_SetWindowSize(table.window->Window(), screen.width, screen.height);
                SDL_PumpEvents();
            }
            if (renderer.Draw(engine.BuildDrawList(), engine.Pictures(), screen.width, screen.height))
                renderer.Present();
            rasterised += renderer.LastStats().rasterised;
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
            if (ms > 50) ++overBudget;
        }
    };
    frames(1);  // the dealt table, before any turn
    // A player turns the phone at rest, not in the first frame of a table: a second of it paced
    // as a window paces it, in which the renderer may paint ahead on its own threads.
    for (int frame = 0; frame < 60; ++frame) {
        const auto due = std::chrono::steady_clock::now() + std::chrono::microseconds(16'667);
        frames(1);
        std::this_thread::sleep_until(due);
    }
    slowest = 0;
    overBudget = 0;
    rasterised = 0;
    for (auto _ : state) {
        driver.Execute("device landscape-left");
        frames(60);
        driver.Execute("device portrait");
        frames(60);
    }
    state.counters["slowest_frame_ms"] = slowest;
    state.counters["frames_over_50ms"] = static_cast<double>(overBudget);
    state.counters["rasterised_per_turn"] =
        static_cast<double>(rasterised) / (2.0 * static_cast<double>(state.iterations()));
    state.counters["cache_MB"] = static_cast<double>(renderer.Cache().Bytes()) / (1 << 20);
}
BENCHMARK(BM_TurnTheTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    // `--size WxH` is ours; Google Benchmark reads the rest.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) != "--size") continue;
        velmora::BenchScreen& size = velmora::Size();
        if (std::sscanf(argv[i + 1], "%dx%d", &size.width, &size.height) != 2 || size.width <= 0 ||
            size.height <= 0) {
            std::fprintf(stderr, "--size wants WxH, not %s\n", argv[i + 1]);
            return 2;
        }
        for (int j = i; j + 2 <= argc; ++j) argv[j] = argv[j + 2];
        argc -= 2;
        break;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
