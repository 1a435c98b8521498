#pragma once
// Native handlers by 64-bit hash. Areas of the game register theirs from
// sim/natives/<area>.cpp; tests may replace one for a case of their own.
#include "sim/NativeCall.h"

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace sim {

using NativeHandler = std::function<void(NativeContext&)>;

class NativeTable {
public:
    // Registers or replaces the handler of a hash.
    void Set(std::uint64_t hash, NativeHandler handler);
    void Remove(std::uint64_t hash);
    const NativeHandler* Find(std::uint64_t hash) const;
    bool Has(std::uint64_t hash) const { return Find(hash) != nullptr; }

private:
    std::unordered_map<std::uint64_t, NativeHandler> handlers_;
};

} // namespace sim
