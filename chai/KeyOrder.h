// The engine's own: included only inside chai/ and by the engine's own checks.
// Putting a table's keys in key order (KeyLess) for its walks.
//
// The keys are sorted by their bytes, eight at a time: a radix sort on each
// key's first eight bytes, then the same on the next eight within each group
// of keys that agree in the first, and so on; small groups are finished by
// comparison. The work grows with the bytes read and the positions moved (a
// few passes over the keys), not with n log n comparisons of keys that may
// share long beginnings, so ordering a large table for its first walk takes
// a few milliseconds however its keys are shaped.
//
// The work is counted as steps of the calling thread's run as it goes (a
// step per kTextBytesPerStep bytes read or moved), and the run's bounds are
// looked at between passes: a run over its bounds ends within the sort
// (charge_steps throws), leaving the positions in no particular order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace chai {

class MapEntries;

// Counts the bytes a sort or merge of keys reads and moves, and charges them
// to the run (charge_steps) once kChargeEvery have gathered; what is left is
// charged by flush() or the destructor's caller.
class KeyWork {
public:
    static constexpr std::size_t kChargeEvery = std::size_t{1} << 16;
    void add(std::size_t bytes) {
        m_bytes += bytes;
        if (m_bytes >= kChargeEvery) [[unlikely]]
            flush();
    }
    void flush();
    // Everything counted so far, charged or not.
    std::uint64_t total() const { return m_total + m_bytes; }

private:
    std::size_t m_bytes = 0;
    std::uint64_t m_total = 0;
};

// Sorts `positions` (of distinct keys in `entries`) into key order.
void sort_keys(std::span<std::uint32_t> positions, const MapEntries& entries, KeyWork& work);

} // namespace chai
