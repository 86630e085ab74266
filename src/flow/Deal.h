#pragma once

#include <optional>
#include <string_view>

namespace velmora {

/// How the seed of a deal was chosen. A kept game names it, so that its cards can be checked
/// against the deal they came from.
enum class DealKind { seeded, replay, daily, classic };

/// Which deal a game is: enough to make its order of cards again.
/// - `seed` seeds the generator (for `classic` it is the deal's public number);
/// - `fixedTable` is the stored fixed deal (0..4) used instead of a shuffle, or -1.
struct Deal {
    DealKind kind = DealKind::seeded;
    int seed = 0;
    int fixedTable = -1;
    friend bool operator==(const Deal&, const Deal&) = default;
};

constexpr std::string_view DealKindName(DealKind kind) {
    switch (kind) {
        case DealKind::seeded:
            return "seeded";
        case DealKind::replay:
            return "replay";
        case DealKind::daily:
            return "daily";
        case DealKind::classic:
            return "classic";
    }
    return "seeded";
}

constexpr std::optional<DealKind> DealKindNamed(std::string_view name) {
    for (DealKind kind : {DealKind::seeded, DealKind::replay, DealKind::daily, DealKind::classic}) {
        if (DealKindName(kind) == name) return kind;
    }
    return std::nullopt;
}

}  // namespace velmora
