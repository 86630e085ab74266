#include "solver/TranspositionTable.h"

namespace velmora {

namespace {
// An empty slot holds 0, so a hash of 0 is kept as 1.
constexpr std::uint64_t EMPTY = 0;
}  // namespace

bool TranspositionTable::Insert(std::uint64_t hash) {
    if (hash == EMPTY) hash = 1;
    if ((_size + 1) * 2 > _slots.size()) Grow();
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        if (_slots[i] == hash) return false;
        if (_slots[i] == EMPTY) {
            _slots[i] = hash;
            ++_size;
            return true;
        }
    }
}

void TranspositionTable::Clear() {
    _slots.clear();
    _size = 0;
}

void TranspositionTable::Grow() {
    std::vector<std::uint64_t> old = std::move(_slots);
    _slots.assign(old.empty() ? 1024 : old.size() * 2, EMPTY);
    _size = 0;
    for (std::uint64_t hash : old) {
        if (hash != EMPTY) Insert(hash);
    }
}

}  // namespace velmora
