// Replays the solver's answers through the game itself: each deal is dealt by the game, solved
// from the table, and every move of a winnable verdict is played by the table's own rule
// operations, as the hint plays it; the deal must end won. Prints each failure and a summary.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/driver/Driver.h"
#include "cards/DeckManager.h"
#include "cards/PreferenceKeys.h"
#include "flow/ClassicDeal.h"
#include "flow/GameScript.h"
#include "flow/HintScript.h"
#include "flow/MasterScript.h"
#include "platform/Engine.h"
#include "scene/TableScene.h"
#include "solver/Solver.h"
#include "solver/TablePosition.h"

namespace velmora {
namespace {

constexpr int FPS = 60;

struct Tally {
    int winnable = 0, won = 0, lost = 0, unknown = 0, failed = 0;
};

/// Runs frames until the new deal is on the table and playable.
bool AwaitDeal(Driver& driver) {
    for (int frame = 0; frame < 20 * FPS; ++frame) {
        driver.RunFrames(1);
        const GameScript* game = GameScript::Instance();
        if (game && !game->DealInProgress() && game->gameState == GameState::playing) return true;
    }
    return false;
}

void Check(Driver& driver, const std::string& name, Verdict expected, Tally& tally) {
    if (!AwaitDeal(driver)) {
        std::printf("%s: the deal did not become playable\n", name.c_str());
        ++tally.failed;
        return;
    }
    const auto position = TablePosition::Read(*MasterScript::Instance()->_deckManager);
    Solver solver;
    solver.Begin(*position);
    const Verdict verdict = solver.Run();
    if (verdict == Verdict::lost) ++tally.lost;
    if (verdict == Verdict::unknown) ++tally.unknown;
    if (expected != Verdict::searching && verdict != expected) {
        std::printf("%s: verdict %d, expected %d\n", name.c_str(), static_cast<int>(verdict),
                    static_cast<int>(expected));
        ++tally.failed;
    }
    if (verdict != Verdict::winnable) return;
    ++tally.winnable;
    HintScript& hint = *MasterScript::Instance()->_hintHandle;
    for (const SolverMove& move : solver.Solution()) {
        if (!hint.PlayMove(move)) {
            std::printf("%s: the table refused a move of card %d from %d to %d\n", name.c_str(), move.face,
                        move.from, move.to);
            ++tally.failed;
            return;
        }
        driver.RunFrames(1);
    }
    driver.RunFrames(FPS);
    if (GameScript::Instance()->gameState == GameState::gamewon) {
        ++tally.won;
    } else {
        std::printf("%s: every move played, yet the game is not won\n", name.c_str());
        ++tally.failed;
    }
}

void Summary(const char* what, const Tally& t) {
    std::printf("%s: winnable %d (won through the game %d), lost %d, unknown %d, failures %d\n", what,
                t.winnable, t.won, t.lost, t.unknown, t.failed);
}

int Main(int argc, char** argv) {
    const int classicLast = argc > 1 ? std::atoi(argv[1]) : 32000;
    const int seededLast = argc > 2 ? std::atoi(argv[2]) : 1000;
    Engine engine(EngineConfig{});
    // The rate panel, offered once after the first win, would hold the next deal.
    engine.Store().SetInt(PreferenceKeys::RATE_DONE, 1);
    TableScene::Load(engine);
    Driver driver(engine, FPS);
    driver.RunFrames(6 * FPS);  // the splash and the first deal
    Tally classic;
    for (int n = 1; n <= classicLast; ++n) {
        GameScript::Instance()->StartClassicDeal(n);
        Check(driver, "classic " + std::to_string(n), n == 11982 ? Verdict::lost : Verdict::searching,
              classic);
    }
    Summary("classic deals", classic);
    Tally seeded;
    for (int seed = 1; seed <= seededLast; ++seed) {
        // A games count past the fixed deals, so the seed's own shuffle is dealt.
        engine.Store().SetInt(PreferenceKeys::CURRENT_SEED_VALUE, seed - 1);
        engine.Store().SetInt(PreferenceKeys::TOTAL_PLAYED, 100);
        GameScript::Instance()->RestartGame();
        Check(driver, "seeded " + std::to_string(seed), Verdict::searching, seeded);
    }
    Summary("seeded deals", seeded);
    return classic.failed + seeded.failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    return velmora::Main(argc, argv);
}
