#pragma once

#include <vector>

#include "flow/Deal.h"
#include "platform/Component.h"

namespace velmora {

class RandomGenerator;

/// Makes the order of the 52 cards of each deal, as face indices, from a seed in the store.
/// The 1st, 3rd, 6th, 11th and 15th games are fixed deals kept here as value and suit tables.
class RandomnessScript : public Component {
public:
    std::vector<int> fact1, fact2, fact3, fact4, fact5;
    std::vector<int> sig1, sig2, sig3, sig4, sig5;
    std::vector<std::vector<int>> factor;
    std::vector<std::vector<int>> sign;
    /// The deal of the last order made (or of the game brought back).
    Deal currentDeal;
    /// A classic numbered deal asked for the next game, 0 when none: it takes no seed.
    int classicDealNumber = 0;

    void Awake() override;
    void OnEnable() override;

    /// The order of the next deal; consumes a seed.
    std::vector<int> GetShuffledDeckValues();
    /// Chooses the next deal, consuming a seed as GetShuffledDeckValues does.
    Deal NextDeal();
    /// The order of `deal`, seeding the generator as its deal did; empty for a kind this build
    /// cannot make.
    std::vector<int> OrderOf(const Deal& deal);
    int GetNormalGameSeed(int isReplay);
    int GetDailyChallengeSeed(int isReplay);

    /// The swap shuffle of a seeded deal, drawn from `random` as last seeded.
    static std::vector<int> ShuffledOrder(RandomGenerator& random);

private:
    std::vector<int> FixedOrder(int table) const;
};

}  // namespace velmora
