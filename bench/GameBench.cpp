// How fast the game runs without drawing: one engine frame of the dealt table, and a whole won
// game played through the driver's command path.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "app/driver/Driver.h"
#include "flow/GameScript.h"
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

}  // namespace
}  // namespace velmora
