#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace velmora::DealPattern {

/// The column (1..8) of each card in dealing order.
inline constexpr std::array<int, 52> distPat{1, 1, 2, 1, 2, 3, 1, 2, 3, 4, 1, 2, 3, 4, 5, 1, 2, 3,
                                             4, 5, 6, 1, 2, 3, 4, 5, 6, 7, 2, 3, 4, 5, 6, 7, 8, 3,
                                             4, 5, 6, 7, 8, 4, 5, 6, 7, 8, 6, 7, 8, 7, 8, 8};

/// The column (0..7) the `k`-th card dealt lands on.
constexpr std::size_t ColumnOf(std::size_t k) {
    return static_cast<std::size_t>(distPat[k] - 1);
}

/// The eight columns a deal lays out: the k-th entry of `dealt` goes on column ColumnOf(k), each
/// column listed from its bottom card up. Entries past the 52nd are not dealt.
inline std::vector<std::vector<int>> LayOut(const std::vector<int>& dealt) {
    std::vector<std::vector<int>> columns(8);
    for (std::size_t k = 0; k < dealt.size() && k < distPat.size(); ++k)
        columns[ColumnOf(k)].push_back(dealt[k]);
    return columns;
}

}  // namespace velmora::DealPattern
