#include "sim/NativeTable.h"

namespace sim {

void NativeTable::Set(std::uint64_t hash, NativeHandler handler) {
    auto [it, added] = handlers_.try_emplace(hash);
    if (!added)
        replaced_.push_back(hash);
    it->second = std::move(handler);
}

void NativeTable::Remove(std::uint64_t hash) {
    handlers_.erase(hash);
}

const NativeHandler* NativeTable::Find(std::uint64_t hash) const {
    auto it = handlers_.find(hash);
    return it == handlers_.end() ? nullptr : &it->second;
}

} // namespace sim
