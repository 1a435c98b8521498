#pragma once
// Native handlers by 64-bit hash. Areas of the game register theirs from
// sim/natives/<area>.cpp; tests may replace one for a case of their own.
#include "sim/NativeCall.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace sim {

using NativeHandler = std::function<void(NativeContext&)>;

class NativeTable {
public:
    // Registers or replaces the handler of a hash.
    void Set(std::uint64_t hash, NativeHandler handler);
    void Remove(std::uint64_t hash);
    const NativeHandler* Find(std::uint64_t hash) const;
    bool Has(std::uint64_t hash) const { return Find(hash) != nullptr; }
    // The hashes whose handler a later Set replaced, in order: an area
    // registering a hash another area answers already (a test's own
    // replacement shows here too).
    const std::vector<std::uint64_t>& Replaced() const { return replaced_; }

private:
    std::unordered_map<std::uint64_t, NativeHandler> handlers_;
    std::vector<std::uint64_t> replaced_;
};

} // namespace sim
