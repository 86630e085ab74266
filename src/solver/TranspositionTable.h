#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

/// The set of position hashes the solver has met: open addressing at most half full. Most
/// searches meet a few thousand positions, so the table starts small (and cache-warm) and a
/// clear moves to a new generation instead of wiping it; one grown large by a long search
/// shrinks back at the next clear.
class TranspositionTable {
public:
    static constexpr std::size_t SMALL_SLOTS = 16 * 1024;

    /// Adds the hash; false when it was there already.
    bool Insert(std::uint64_t hash);
    void Clear();
    std::size_t Size() const { return _size; }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t generation = 0;
    };
    std::vector<Slot> _slots;
    std::size_t _size = 0;
    std::uint32_t _generation = 1;

    void Grow(std::size_t slots);
};

}  // namespace velmora
