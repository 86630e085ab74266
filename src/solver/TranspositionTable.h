#pragma once

#include <cstdint>
#include <vector>

namespace velmora {

/// The set of position hashes the solver has met: open addressing, growing at half load.
class TranspositionTable {
public:
    /// Adds the hash; false when it was there already.
    bool Insert(std::uint64_t hash);
    void Clear();
    std::size_t Size() const { return _size; }

private:
    std::vector<std::uint64_t> _slots;
    std::size_t _size = 0;

    void Grow();
};

}  // namespace velmora
