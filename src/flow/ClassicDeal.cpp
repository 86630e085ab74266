/*
 * Rebuilds a numbered deal by drawing cards from a shrinking deck with a seeded generator, then
 * reads the finished columns back in the order the game's own pattern visits them. The arithmetic
 * must stay exact, or a number would no longer name the same deal.
 */
#include "flow/ClassicDeal.h"

#include <cstdint>
#include <numeric>

#include "cards/DealPattern.h"

namespace velmora {

namespace {

/// The numbering's deck counts rank × 4 + suit, aces first, suits clubs, diamonds, hearts, spades;
/// the game's face index counts suit × 13 + rank with clubs 0, spades 1, diamonds 2, hearts 3.
int FaceOf(int classicCard) {
    static constexpr std::array<int, 4> GAME_SUIT{0, 2, 3, 1};
    // Card 5 has rank 1 and suit 1, the two of diamonds: 2 * 13 + 1 = face 27.
    return GAME_SUIT[static_cast<std::size_t>(classicCard % 4)] * 13 + classicCard / 4;
}

}  // namespace

std::array<std::vector<int>, 8> ClassicDeal::Columns(int number) {
    std::array<int, 52> deck{};
    std::iota(deck.begin(), deck.end(), 0);
    auto state = static_cast<std::uint32_t>(number);
    std::array<std::vector<int>, 8> columns;
    for (int i = 0; i < 52; ++i) {
        // Unsigned arithmetic wraps at 32 bits, as the generator needs. Number 1 gives state
        // 2745024, draw 41 and so deck[41], the jack of diamonds.
        state = state * 214013u + 2531011u;
        const int draw = static_cast<int>((state >> 16) & 0x7fff);
        const int left = 52 - i;
        const auto pick = static_cast<std::size_t>(draw % left);
        columns[static_cast<std::size_t>(i % 8)].push_back(FaceOf(deck[pick]));
        // The last undealt card fills the gap, so the first left - 1 entries are exactly the cards
        // still to deal.
        deck[pick] = deck[static_cast<std::size_t>(left - 1)];
    }
    return columns;
}

std::vector<int> ClassicDeal::Order(int number) {
    const auto columns = Columns(number);
    std::array<std::size_t, 8> dealt{};
    std::vector<int> order;
    order.reserve(52);
    for (std::size_t k = 0; k < DealPattern::distPat.size(); ++k) {
        const std::size_t c = DealPattern::ColumnOf(k);
        // The pattern must visit the first four columns seven times and the others six, as Columns
        // filled them; one visit more would read past a column's end.
        order.push_back(columns[c][dealt[c]++]);
    }
    return order;
}

}  // namespace velmora
