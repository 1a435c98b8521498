#pragma once
// Helpers for reading native calls back from the simulated host's journal.
#include "sim/Host.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace testing_support {

inline std::uint64_t FloatSlot(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// The hashes of the journal's entries from `from` on.
inline std::vector<std::uint64_t> HashesSince(const sim::Host& host, std::size_t from) {
    std::vector<std::uint64_t> out;
    const auto& entries = const_cast<sim::Host&>(host).journal().Entries();
    for (std::size_t i = from; i < entries.size(); ++i)
        out.push_back(entries[i].hash);
    return out;
}

inline const sim::JournalEntry& Last(sim::Host& host) {
    return host.journal().Entries().back();
}

} // namespace testing_support
