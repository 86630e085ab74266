#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

/// The set of position hashes the solver has met: open addressing at most half full. The table
/// is sized when a search starts for what it may keep, so no slice ever stops to grow it; it
/// never shrinks, so a later search moves to a new generation instead of wiping it, and a run of
/// searches commits no more than its largest needed. A slot is one word: the hash's upper 56 bits
/// and the generation that wrote it, half the room a stamp beside the hash would take.
class TranspositionTable {
public:
    static constexpr std::size_t SMALL_SLOTS = 16 * 1024;

    /// Adds the hash; false when it was there already.
    bool Insert(std::uint64_t hash);
    /// Starts loading the hash's slot, so that an insert soon after finds it in the cache.
    void Prefetch(std::uint64_t hash) const;
    /// Empties the table for a search that keeps up to `expected` hashes, growing it if it is too small.
    void Reset(std::size_t expected);
    std::size_t Size() const { return _size; }
    /// The slots the table holds, each a word.
    std::size_t Slots() const { return _slots.size(); }

private:
    static constexpr std::uint64_t GENERATION_BITS = 0xFF;
    std::vector<std::uint64_t> _slots;
    std::size_t _size = 0;
    std::uint64_t _generation = 1;

    std::size_t HomeSlot(std::uint64_t hash) const { return (hash >> 8) & (_slots.size() - 1); }
    void Grow(std::size_t slots);
};

}  // namespace velmora
