#include "flow/DailyDeal.h"

#include <memory>

#include "flow/RandomnessScript.h"
#include "platform/RandomGenerator.h"
#include "solver/Solver.h"
#include "solver/TablePosition.h"

namespace velmora {

namespace {

constexpr long long SECONDS_PER_DAY = 24 * 60 * 60;

/// A seed is a 32-bit signed integer in the store: the draw's top bit is dropped.
int SeedOfDraw(std::uint32_t draw) {
    return static_cast<int>(draw & 0x7FFF'FFFFu);
}

bool IsLost(int seed) {
    // The solver's tables are large: made for the search and let go after it.
    auto solver = std::make_unique<Solver>();
    solver->Begin(TablePosition::OfDealOrder(DailyDeal::OrderOf(seed)), DailyDeal::SOLVER_BUDGET);
    return solver->Run() == Verdict::lost;
}

}  // namespace

int DailyDeal::DateKey(const LocalDateTime& at) {
    return at.year * 10000 + at.month * 100 + at.day;
}

bool DailyDeal::FromDateKey(int key, LocalDateTime& out) {
    const LocalDateTime noon{.year = key / 10000, .month = key / 100 % 100, .day = key % 100};
    // A day past its month's end rolls over into the next month: such a number is no date.
    if (noon.year < 1 || noon.month < 1 || noon.month > 12 || noon.day < 1 ||
        DateKey(noon.PlusSeconds(0)) != key)
        return false;
    out = noon;
    return true;
}

int DailyDeal::AddDays(int key, int days) {
    LocalDateTime noon;
    if (!FromDateKey(key, noon)) return key;
    return DateKey(noon.PlusSeconds(days * SECONDS_PER_DAY));
}

int DailyDeal::SeedFor(int key) {
    RandomGenerator candidates;
    candidates.InitState(key);
    int seed = SeedOfDraw(candidates.NextUInt());
    for (int tried = 1; tried < MAX_CANDIDATES && IsLost(seed); ++tried)
        seed = SeedOfDraw(candidates.NextUInt());
    return seed;
}

std::vector<int> DailyDeal::OrderOf(int seed) {
    RandomGenerator random;
    random.InitState(seed);
    return RandomnessScript::ShuffledOrder(random);
}

}  // namespace velmora
