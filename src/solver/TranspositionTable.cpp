#include "solver/TranspositionTable.h"

namespace velmora {

bool TranspositionTable::Insert(std::uint64_t hash) {
    if ((_size + 1) * 2 > _slots.size()) Grow(_slots.empty() ? SMALL_SLOTS : _slots.size() * 2);
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = _slots[i];
        if (slot.generation != _generation) {
            slot = {hash, _generation};
            ++_size;
            return true;
        }
        if (slot.hash == hash) return false;
    }
}

void TranspositionTable::Clear() {
    _size = 0;
    if (_slots.size() > SMALL_SLOTS) {
        _slots.assign(SMALL_SLOTS, Slot{});
        _generation = 1;
    } else if (++_generation == 0) {
        // Once in four billion clears the generations wrap: wipe for real.
        _slots.assign(_slots.size(), Slot{});
        _generation = 1;
    }
}

void TranspositionTable::Grow(std::size_t slots) {
    std::vector<Slot> old = std::move(_slots);
    const std::uint32_t live = _generation;
    _slots.assign(slots, Slot{});
    _size = 0;
    for (const Slot& slot : old) {
        if (slot.generation == live) Insert(slot.hash);
    }
}

}  // namespace velmora
