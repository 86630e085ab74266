// How fast the game runs without drawing: one engine frame of the dealt table, and a whole won
// game played through the driver's command path.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "WholeWonGames.h"
#include "app/driver/Driver.h"
#include "app/driver/HeadlessGame.h"
#include "flow/GameScript.h"
#include "platform/AudioDevice.h"
#include "platform/Engine.h"
#include "scene/TableScene.h"

namespace velmora {
namespace {

std::vector<std::string> WinningScript() {
    std::ifstream file(std::string(VELMORA_SOURCE_DIR) + "/tests/data/win-first-deal.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    return lines;
}

void BM_FrameOfTheDealtTable(benchmark::State& state) {
    Engine engine(EngineConfig{});
    TableScene::Load(engine);
    Driver driver(engine, 60);
    driver.RunFrames(6 * 60);  // the splash and the deal
    if (!GameScript::Instance() || GameScript::Instance()->gameState != GameState::playing) {
        state.SkipWithError("the table was not dealt");
        return;
    }
    for (auto _ : state) engine.Frame(1.0 / 60);
}
BENCHMARK(BM_FrameOfTheDealtTable)->Unit(benchmark::kMicrosecond);

void BM_WholeGameThroughTheDriver(benchmark::State& state) {
    const std::vector<std::string> script = WinningScript();
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Engine engine(EngineConfig{});
        TableScene::Load(engine);
        Driver driver(engine, 60);
        driver.RunFrames(1);
        for (const std::string& line : script) benchmark::DoNotOptimize(driver.Execute(line));
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gameSeconds += engine.Clock().Now();
        if (GameScript::Instance()->gameState != GameState::gamewon)
            state.SkipWithError("the kept script did not win");
    }
    state.counters["game_s"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["faster_than_play"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}
BENCHMARK(BM_WholeGameThroughTheDriver)->Unit(benchmark::kMillisecond);

/// Resident memory of this process in bytes (Linux), 0 where it cannot be read.
double ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

/// Whole won games one after another through the driver: the memory after the 200th against
/// the memory after the first. Whatever the game keeps from one game to the next shows here.
void BM_TwoHundredGames(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game(LaunchOptions{});
        WholeWonGames games(game.GetDriver());
        double afterFirst = 0;
        std::string error;
        for (int played = 1; played <= 200; ++played) {
            if (!games.PlayOne(error)) {
                state.SkipWithError(("game " + std::to_string(played) + ": " + error).c_str());
                return;
            }
            if (played == 1) afterFirst = ResidentBytes();
        }
        state.counters["growth_MB"] = (ResidentBytes() - afterFirst) / (1 << 20);
        state.counters["sounds_kept"] = static_cast<double>(game.GetEngine().Audio().Events().size());
    }
}
BENCHMARK(BM_TwoHundredGames)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace velmora
