// The solver on whole ranges of deals: time to a verdict (median, 99th percentile), positions
// searched, solution length, and, searching as the game does, the deals it leaves unknown and the
// longest slice it would run in one frame. With --baseline, the same classic range is timed
// through another solver's command, side by side: in all, and on the hard deals alone (those the
// solver needs more than 2,000 positions for), each deal's time read from the baseline's reports.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/ClassicDeal.h"
#include "flow/HintScript.h"
#include "flow/RandomnessScript.h"
#include "platform/RandomGenerator.h"
#include "solver/Solver.h"
#include "solver/TablePosition.h"

namespace velmora {
namespace {

using Clock = std::chrono::steady_clock;

/// A deal is hard when the solver needs more positions than this for its verdict.
constexpr long HARD_DEAL_POSITIONS = 2000;

// Elapsed milliseconds with their fraction, from a steady clock that a change of the system time
// cannot push backwards.
double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
    std::vector<double> ms;
    std::vector<long> positions;
    std::vector<long> lengths;
    int winnable = 0, lost = 0, unknown = 0;
    double totalMs = 0;
    double longestSliceMs = 0;
    long slices = 0;
    long slicesOver4Ms = 0;
    int unknownInTheGame = 0;
};

// Takes its values by copy, so sorting leaves the caller's list in deal order.
template <typename T>
T Percentile(std::vector<T> values, double p) {
    // A range without a winnable deal has no lengths, and its median and maximum then print as 0.
    if (values.empty()) return T{};
    std::sort(values.begin(), values.end());
    // The index is p times the size, cut to a whole number. Of 4 values, p 0.5 gives index 2, the
    // upper middle one, and p 1.0 gives 4, which the clamp brings back to 3, the maximum.
    return values[std::min(values.size() - 1,
                           static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

/// Solves each deal twice: once whole for its time to a verdict, once as the game does, in its
/// slices and as far as its budget. Each has a solver of its own, whose tables keep their size.
void Measure(const Position& start, Figures& figures, Solver& solver, Solver& gameSolver) {
    const auto begin = Clock::now();
    solver.Begin(start);
    const Verdict verdict = solver.Run();
    const double ms = MsSince(begin);
    figures.ms.push_back(ms);
    figures.totalMs += ms;
    figures.positions.push_back(solver.Positions());
    if (verdict == Verdict::winnable) {
        ++figures.winnable;
        figures.lengths.push_back(static_cast<long>(solver.Solution().size()));
    } else if (verdict == Verdict::lost) {
        ++figures.lost;
    } else {
        ++figures.unknown;
    }
    gameSolver.Begin(start, HintScript::GAME_BUDGET);
    for (bool done = false; !done;) {
        const auto slice = Clock::now();
        done = gameSolver.Step(HintScript::SLICE_POSITIONS);
        const double sliceMs = MsSince(slice);
        figures.longestSliceMs = std::max(figures.longestSliceMs, sliceMs);
        ++figures.slices;
        if (sliceMs > 4) ++figures.slicesOver4Ms;
    }
    if (gameSolver.GetVerdict() == Verdict::unknown) ++figures.unknownInTheGame;
}

void Report(const char* what, const Figures& f) {
    std::printf(
        "%-22s deals %5zu  winnable %5d  lost %3d  unknown %3d | to a verdict: median %.3f ms, p99 %.3f ms, "
        "max %.1f ms, all %.1f s | positions: median %ld, p99 %ld | solution: median %ld, max %ld moves | "
        "in the game (budget %ld): unknown %d, slices of %ld: longest %.3f ms, %ld of %ld over 4 ms\n",
        what, f.ms.size(), f.winnable, f.lost, f.unknown, Percentile(f.ms, 0.5), Percentile(f.ms, 0.99),
        Percentile(f.ms, 1.0), f.totalMs / 1000, Percentile(f.positions, 0.5), Percentile(f.positions, 0.99),
        Percentile(f.lengths, 0.5), Percentile(f.lengths, 1.0), HintScript::GAME_BUDGET, f.unknownInTheGame,
        HintScript::SLICE_POSITIONS, f.longestSliceMs, f.slicesOver4Ms, f.slices);
}

/// What the baseline's command took: in all, and for each deal of its range, from the moment it
/// reports reaching one board to the next ("Reached Board No. N at SECONDS"); -1 for a deal it
/// did not report.
struct BaselineRun {
    double wholeMs = 0;
    std::vector<double> dealMs;
    int status = 0;
};

BaselineRun RunBaseline(const char* command, int last) {
    BaselineRun run;
    run.dealMs.assign(static_cast<std::size_t>(last), -1);
    const auto start = Clock::now();
    FILE* out = popen(command, "r");
    if (!out) {
        run.status = -1;
        return run;
    }
    double previous = -1;
    char line[512];
    while (std::fgets(line, sizeof line, out)) {
        double at = 0;
        int board = 0;
        if (std::sscanf(line, "Started at %lf", &at) == 1) {
            previous = at;
        } else if (std::sscanf(line, "Reached Board No. %d at %lf", &board, &at) == 2) {
            if (board >= 1 && board <= last && previous >= 0)
                run.dealMs[static_cast<std::size_t>(board - 1)] = (at - previous) * 1000;
            previous = at;
        }
    }
    run.status = pclose(out);
    run.wholeMs = MsSince(start);
    return run;
}

/// The deals that need more than `positions` positions, side by side with the baseline's time on
/// each of the same deals.
void ReportHardDeals(const Figures& classic, const BaselineRun& baseline, long positions) {
    int deals = 0;
    int unknown = 0;
    int unreported = 0;
    double ownMs = 0;
    double baselineMs = 0;
    for (std::size_t k = 0; k < classic.ms.size(); ++k) {
        if (classic.positions[k] <= positions) continue;
        ++deals;
        ownMs += classic.ms[k];
        unknown += classic.positions[k] >= Solver::DEFAULT_BUDGET;
        if (k < baseline.dealMs.size() && baseline.dealMs[k] >= 0) {
            baselineMs += baseline.dealMs[k];
        } else {
            ++unreported;
        }
    }
    std::printf(
        "classic deals over %ld positions: %d deals (%d unknown, %d the baseline did not report): solver "
        "alone "
        "%.2f s against the baseline's %.2f s: %.2f times as fast\n",
        positions, deals, unknown, unreported, ownMs / 1000, baselineMs / 1000,
        ownMs > 0 ? baselineMs / ownMs : 0);
}

int Main(int argc, char** argv) {
    int classicLast = 32000;
    int seededLast = 1000;
    const char* baseline = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--classic" && i + 1 < argc)
            classicLast = std::atoi(argv[++i]);
        else if (arg == "--seeded" && i + 1 < argc)
            seededLast = std::atoi(argv[++i]);
        else if (arg == "--baseline" && i + 1 < argc)
            baseline = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--classic LAST] [--seeded LAST] [--baseline COMMAND]\n",
                         argv[0]);
            return 2;
        }
    }
    Solver solver;
    Solver gameSolver;
    gameSolver.Reserve(HintScript::GAME_BUDGET);
    Figures classic;
    const auto classicStart = Clock::now();
    for (int n = 1; n <= classicLast; ++n)
        Measure(TablePosition::OfDealOrder(ClassicDeal::Order(n)), classic, solver, gameSolver);
    const double classicWallMs = MsSince(classicStart);
    Report("classic deals", classic);
    Figures seeded;
    RandomGenerator random;
    for (int seed = 1; seed <= seededLast; ++seed) {
        random.InitState(seed);
        Measure(TablePosition::OfDealOrder(RandomnessScript::ShuffledOrder(random)), seeded, solver,
                gameSolver);
    }
    Report("seeded deals", seeded);
    if (baseline) {
        const BaselineRun run = RunBaseline(baseline, classicLast);
        std::printf("baseline: %.1f s (exit %d) for: %s\n", run.wholeMs / 1000, run.status, baseline);
        std::printf("classic 1..%d: solver alone %.1f s against the baseline's %.1f s: %.2f times as fast\n",
                    classicLast, classic.totalMs / 1000, run.wholeMs / 1000, run.wholeMs / classic.totalMs);
        ReportHardDeals(classic, run, HARD_DEAL_POSITIONS);
    }
    std::printf("(whole classic pass with the sliced rerun: %.1f s)\n", classicWallMs / 1000);
    return 0;
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
    return velmora::Main(argc, argv);
}
