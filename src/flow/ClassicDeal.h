#pragma once

#include <array>
#include <vector>

namespace velmora {

/// The long-standing public numbering of FreeCell deals that players share by number: deal N
/// comes from a 32-bit linear congruential generator seeded with N.
class ClassicDeal {
public:
    static constexpr int FIRST = 1;
    static constexpr int LAST = 1'000'000;

    static bool IsNumber(long number) { return number >= FIRST && number <= LAST; }
    /// The eight columns of deal `number`, as face indices from the covered card to the exposed one.
    static std::array<std::vector<int>, 8> Columns(int number);
    /// The same deal as the game's order of 52 faces, so that its own deal pattern lays it out.
    static std::vector<int> Order(int number);
};

}  // namespace velmora
