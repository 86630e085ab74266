#pragma once

#include <vector>

#include "platform/Component.h"

namespace velmora {

/// Makes the order of the 52 cards of each deal, as face indices, from a seed in the store.
/// The 1st, 3rd, 6th, 11th and 15th games are fixed deals kept here as value and suit tables.
class RandomnessScript : public Component {
public:
    std::vector<int> fact1, fact2, fact3, fact4, fact5;
    std::vector<int> sig1, sig2, sig3, sig4, sig5;
    std::vector<std::vector<int>> factor;
    std::vector<std::vector<int>> sign;
    /// A classic numbered deal asked for the next game, 0 when none: it takes no seed.
    int classicDealNumber = 0;

    void Awake() override;
    void OnEnable() override;

    /// The order of the next deal; consumes a seed.
    std::vector<int> GetShuffledDeckValues();
    int GetNormalGameSeed(int isReplay);
    int GetDailyChallengeSeed(int isReplay);
    /// The order for the current games count, drawing from the generator as last seeded.
    std::vector<int> FillVals();
};

}  // namespace velmora
