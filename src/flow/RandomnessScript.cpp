/*
 * Chooses the next deal and turns a deal into a list of card indices from 0 to 51. The choice
 * depends on a requested classic number first, then on the mode, replay flag and games count in
 * the store, and making it uses up what it read: a request, a daily turn or a seed. Building the
 * order is separate and changes nothing in the store, so a kept deal can be laid out again. The
 * fixed tables must be filled by Awake before OnEnable gathers them.
 */
#include "flow/RandomnessScript.h"

#include <numeric>

#include "cards/PreferenceKeys.h"
#include "flow/ClassicDeal.h"
#include "flow/DailyRecord.h"
#include "platform/Engine.h"

namespace velmora {

// Each fact list is read in step with the sig list of the same number, so a pair must keep equal
// lengths, and changing a single entry would put one card in the deal twice and lose another.
void RandomnessScript::Awake() {
    // The fixed deals: card values and suit numbers plus one, read from the last position first.
    fact1 = {7,  8, 2,  8,  2,  7, 1, 9,  5,  3, 6, 11, 5,  13, 9,  4, 3, 5,  10, 4, 2, 3, 9, 11, 1, 10,
             12, 1, 12, 10, 12, 2, 7, 12, 11, 7, 6, 13, 11, 13, 13, 3, 6, 10, 8,  4, 6, 1, 8, 9,  5, 4};
    fact2 = {5, 4,  7,  9, 6,  5, 12, 4,  7,  5,  7,  9,  6, 1,  2,  3, 6, 8,  1, 7, 11, 4,  4, 2, 11, 1,
             3, 10, 13, 8, 11, 3, 9,  10, 11, 13, 10, 12, 8, 13, 13, 6, 1, 12, 8, 5, 3,  10, 2, 9, 12, 2};
    fact3 = {2, 9, 8,  6,  7,  9, 13, 11, 10, 1, 12, 12, 7, 10, 3, 12, 7,  10, 5, 11, 2, 8, 3, 1,  7, 9,
             6, 1, 13, 13, 10, 6, 13, 4,  2,  3, 11, 8,  2, 5,  5, 9,  12, 8,  4, 1,  4, 6, 5, 11, 4, 3};
    fact4 = {5, 10, 10, 13, 8, 5, 11, 6, 9, 13, 4, 7,  4, 1, 12, 3, 12, 3,  9, 4,  7, 5,  2, 2,  2, 1,
             8, 8,  7,  11, 3, 6, 4,  1, 2, 10, 8, 13, 5, 9, 12, 9, 6,  12, 7, 11, 1, 10, 3, 13, 6, 11};
    fact5 = {10, 5, 8, 2, 4,  5, 13, 11, 7, 12, 9, 11, 2, 11, 4, 10, 1,  1,  1, 8, 3, 12, 13, 12, 6,  3,
             2,  9, 8, 1, 13, 9, 6,  13, 7, 3,  9, 3,  6, 7,  5, 8,  10, 12, 4, 2, 7, 5,  10, 4,  11, 6};
    sig1 = {4, 3, 1, 2, 4, 3, 4, 2, 3, 3, 4, 2, 1, 4, 3, 3, 4, 4, 4, 1, 3, 2, 1, 1, 3, 3,
            4, 1, 1, 1, 2, 2, 2, 3, 3, 1, 2, 3, 4, 2, 1, 1, 3, 2, 1, 4, 1, 2, 4, 4, 2, 2};
    sig2 = {2, 1, 1, 2, 3, 3, 3, 2, 2, 1, 3, 3, 2, 2, 2, 1, 4, 1, 1, 4, 2, 4, 3, 3, 3, 4,
            2, 2, 2, 3, 1, 4, 1, 4, 4, 1, 3, 4, 4, 4, 3, 1, 3, 1, 2, 4, 3, 1, 1, 4, 2, 4};
    sig3 = {3, 3, 1, 2, 2, 1, 1, 4, 3, 4, 2, 4, 3, 4, 4, 3, 1, 2, 3, 3, 4, 2, 1, 3, 4, 2,
            1, 1, 3, 2, 1, 3, 4, 1, 1, 2, 2, 4, 2, 1, 4, 4, 1, 3, 2, 2, 3, 4, 2, 1, 4, 3};
    sig4 = {4, 1, 2, 3, 4, 2, 1, 2, 2, 1, 4, 4, 1, 4, 3, 4, 2, 2, 1, 2, 3, 1, 1, 3, 4, 1,
            1, 2, 1, 2, 1, 1, 3, 3, 2, 3, 3, 4, 3, 4, 1, 3, 3, 4, 2, 4, 2, 4, 3, 2, 4, 3};
    sig5 = {1, 3, 3, 1, 4, 4, 4, 1, 3, 4, 1, 4, 3, 2, 1, 3, 1, 2, 4, 2, 2, 1, 1, 2, 4, 3,
            2, 3, 1, 3, 3, 4, 3, 2, 4, 1, 2, 4, 2, 1, 1, 4, 4, 3, 3, 4, 2, 2, 2, 2, 3, 1};
}

// Copies the tables, so later changes to the fact and sig lists do not reach `factor` and `sign`.
// Positions count from 0: table 4 is fact5 with sig5.
void RandomnessScript::OnEnable() {
    for (const auto* values : {&fact1, &fact2, &fact3, &fact4, &fact5}) factor.push_back(*values);
    for (const auto* suits : {&sig1, &sig2, &sig3, &sig4, &sig5}) sign.push_back(*suits);
}

std::vector<int> RandomnessScript::GetShuffledDeckValues() {
    // The deal is kept as well as its order, because OrderOf can rebuild the order from it.
    currentDeal = NextDeal();
    return OrderOf(currentDeal);
}

int RandomnessScript::GetNormalGameSeed(int isReplay) {
    auto& store = GetEngine().Store();
    // Clearing the flag makes a replay last for one game.
    if (isReplay == 1) {
        // The previous seed again: the counter stays where it is.
        store.SetInt(PreferenceKeys::IS_REPLAY, 0);
        return store.GetInt(PreferenceKeys::CURRENT_SEED_VALUE, 0);
    }
    // At the largest seed the counter stops, and that deal comes again.
    store.IncrementInt(PreferenceKeys::CURRENT_SEED_VALUE);
    // The counter's new value is itself the seed and stays in the store, which is how a later
    // replay finds it.
    return store.GetInt(PreferenceKeys::CURRENT_SEED_VALUE, 0);
}

// Reads the seed without advancing anything, so repeated calls give the same deal until the stored
// seed changes; the replay flag plays no part.
int RandomnessScript::GetDailyChallengeSeed(int /*isReplay*/) {
    return GetEngine().Store().GetInt(PreferenceKeys::DAILY_SEED, 0);
}

namespace {

/// Which fixed deal a games count selects, or -1 for a shuffled one.
int FixedDealFor(int totalPlayed) {
    // The results are table positions from 0, not table names: a count of 1 selects fact2 with
    // sig2, and 15 selects fact1 with sig1.
    switch (totalPlayed) {
        case 1:
            return 1;
        case 3:
            return 2;
        case 6:
            return 3;
        case 11:
            return 4;
        case 15:
            return 0;
        default:
            return -1;
    }
}

}  // namespace

Deal RandomnessScript::NextDeal() {
    // A numbered deal is served once and returns before the store is read, so the seed counter,
    // mode and replay flag wait untouched for the game after it.
    if (classicDealNumber != 0) {
        const Deal classic{.kind = DealKind::classic, .seed = classicDealNumber};
        classicDealNumber = 0;
        return classic;
    }
    auto& store = GetEngine().Store();
    const int isReplay = store.GetInt(PreferenceKeys::IS_REPLAY, 0);
    const int lastMode = store.GetInt(PreferenceKeys::LAST_MODE, PreferenceKeys::LAST_MODE_NORMAL);
    Deal deal;
    if (lastMode == PreferenceKeys::LAST_MODE_DAILY) {
        // The deal of the day is asked for one game: the next new game is a normal deal again.
        // It is the same deal for every player, so never one of a career's fixed first deals.
        store.SetInt(PreferenceKeys::LAST_MODE, PreferenceKeys::LAST_MODE_NORMAL);
        DailyRecord(store).Played(store.GetInt(PreferenceKeys::DAILY_DATE, 0));
        return Deal{.kind = DealKind::daily, .seed = GetDailyChallengeSeed(isReplay)};
    }
    if (lastMode == 1) {
        deal.kind = isReplay == 1 ? DealKind::replay : DealKind::seeded;
        deal.seed = GetNormalGameSeed(isReplay);
    }
    // The seed has already been taken by now, even when a fixed table will supply the cards. With
    // a count of 3 the deal carries both its seed and table 2.
    deal.fixedTable = FixedDealFor(store.GetInt(PreferenceKeys::TOTAL_PLAYED, 0));
    return deal;
}

std::vector<int> RandomnessScript::OrderOf(const Deal& deal) {
    if (deal.kind == DealKind::classic)
        return ClassicDeal::IsNumber(deal.seed) ? ClassicDeal::Order(deal.seed) : std::vector<int>{};
    // Seeding comes before either branch. A fixed order draws nothing, but the shared generator is
    // still left at this deal's seed.
    GetEngine().Random().InitState(deal.seed);
    return deal.fixedTable >= 0 ? FixedOrder(deal.fixedTable) : ShuffledOrder(GetEngine().Random());
}

std::vector<int> RandomnessScript::FixedOrder(int table) const {
    // A table outside the gathered ones throws here, as it would if OnEnable had not run yet.
    const auto& values = factor.at(static_cast<std::size_t>(table));
    const auto& suits = sign.at(static_cast<std::size_t>(table));
    std::vector<int> order;
    // Values run from 1 to 13 and suits from 1 to 4, so the 14 taken off brings the index down to
    // start at 0. Table 0 begins with its last pair, value 4 and suit 2: 4 + 26 - 14 = 16. The
    // extremes are 1 + 13 - 14 = 0 and 13 + 52 - 14 = 51.
    for (std::size_t p = values.size(); p-- > 0;) order.push_back(values[p] + suits[p] * 13 - 14);
    return order;
}

std::vector<int> RandomnessScript::ShuffledOrder(RandomGenerator& random) {
    std::vector<int> order(52);
    std::iota(order.begin(), order.end(), 0);
    // Each turn settles position m with a card from m onwards, so earlier positions stay fixed and
    // no card is lost or doubled. Range has to leave out 52, one past the last index. Changing the
    // starting order, the bounds or the sequence of draws would give existing seeds different
    // deals.
    for (int m = 0; m < 52; ++m)
        std::swap(order[static_cast<std::size_t>(m)], order[static_cast<std::size_t>(random.Range(m, 52))]);
    return order;
}

}  // namespace velmora
