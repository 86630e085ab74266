// What a kept game costs: the frame that brings a 300-move game back at start, and the room the
// game takes in the store.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/driver/Driver.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/GameScript.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "scene/TableScene.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr int MOVES = 300;

/// A store holding a game of 300 moves on the first deal: a card sent to a free cell, then
/// carried from cell to cell, every move in the undo history.
std::string StoreWithAGameOf300Moves() {
    // Made in memory where the system has such a place: the 300 saves are not what is measured.
    std::error_code error;
    const fs::path folder =
        fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const std::string path =
        (folder / ("velmora-kept-bench-" + std::to_string(::getpid()) + ".json")).string();
    fs::remove(path);
    Engine engine(EngineConfig{.storePath = path});
    TableScene::Load(engine);
    Driver driver(engine, 60);
    driver.Execute("run 6");
    for (int move = 0; move < MOVES; ++move) {
        driver.Execute("drag 51 free" + std::to_string(move % 2));
        driver.Execute("run 0.3");
    }
    engine.Quit();
    return path;
}

void BM_RestoreOfA300MoveGame(benchmark::State& state) {
    const std::string path = StoreWithAGameOf300Moves();
    std::size_t keptBytes = 0;
    for (auto _ : state) {
        Engine engine(EngineConfig{.storePath = path});
        keptBytes = engine.Store().GetString(PreferenceKeys::GAME_IN_PROGRESS).size();
        TableScene::Load(engine);
        // The frames of the splash until the one that shows the table and brings the game back.
        double restoreSeconds = 0;
        for (int frame = 0; frame < 600; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            engine.Frame(1.0 / 60);
            const auto end = std::chrono::steady_clock::now();
            if (MasterScript::Instance()->_deckManager->cardsList.size() == 52) {
                restoreSeconds = std::chrono::duration<double>(end - start).count();
                break;
            }
        }
        if (!GameScript::Instance() || GameScript::Instance()->totalMoves != MOVES) {
            state.SkipWithError("the kept game did not come back");
            break;
        }
        state.SetIterationTime(restoreSeconds);
    }
    state.counters["kept_bytes"] = static_cast<double>(keptBytes);
    state.counters["store_file_bytes"] = static_cast<double>(fs::file_size(path));
    fs::remove(path);
}
BENCHMARK(BM_RestoreOfA300MoveGame)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmora
