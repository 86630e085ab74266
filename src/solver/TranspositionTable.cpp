/*
 * Keeps hashes by linear probing in an array whose power-of-two length lets a mask replace the
 * modulo. Insert grows the array before it probes, so a slot free for the current generation
 * always ends the loop.
 */
#include "solver/TranspositionTable.h"

#include <algorithm>

namespace velmora {

bool TranspositionTable::Insert(std::uint64_t hash) {
    // With 16384 slots the 8193rd insert doubles the table, since 8193 * 2 exceeds 16384.
    if ((_size + 1) * 2 > _slots.size()) Grow(std::max(SMALL_SLOTS, _slots.size() * 2));
    const std::uint64_t entry = (hash & ~GENERATION_BITS) | _generation;
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = HomeSlot(hash);; i = (i + 1) & mask) {
        std::uint64_t& slot = _slots[i];
        if ((slot & GENERATION_BITS) != _generation) {
            slot = entry;
            ++_size;
            return true;
        }
        if (slot == entry) return false;
    }
}

void TranspositionTable::Prefetch(std::uint64_t hash) const {
    if (_slots.empty()) return;
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(&_slots[HomeSlot(hash)]);
#endif
}

void TranspositionTable::Reset(std::size_t expected) {
    std::size_t slots = SMALL_SLOTS;
    while (slots < expected * 2) slots *= 2;
    _size = 0;
    if (_slots.size() < slots) {
        _slots.assign(slots, 0);
        _generation = 1;
    } else if (++_generation > GENERATION_BITS) {
        // Once in 255 searches the generations wrap: wipe for real.
        _slots.assign(_slots.size(), 0);
        _generation = 1;
    }
}

void TranspositionTable::Grow(std::size_t slots) {
    std::vector<std::uint64_t> old = std::move(_slots);
    _slots.assign(slots, 0);
    _size = 0;
    for (const std::uint64_t slot : old) {
        // A stored word serves as its own hash: HomeSlot and Insert both ignore the low 8 bits,
        // where the generation sits.
        if ((slot & GENERATION_BITS) == _generation) Insert(slot);
    }
}

}  // namespace velmora
