#include "sim/Streaming.h"

namespace sim {

bool Streaming::IsKnown(std::uint32_t model) const {
    if (model == 0 || notModels_.count(model) > 0)
        return false;
    return assumeAllKnown || known_.count(model) > 0;
}

void Streaming::Request(std::uint32_t model, std::uint32_t now) {
    if (!IsKnown(model))
        return;
    auto [it, inserted] = requests_.try_emplace(model);
    if (inserted)
        it->second.firstTick = now;
    ++it->second.count;
}

bool Streaming::IsLoaded(std::uint32_t model, std::uint32_t now) const {
    auto it = requests_.find(model);
    if (it == requests_.end() || neverLoads_.count(model) > 0 || !IsKnown(model))
        return false;
    return now - it->second.firstTick >= loadDelayMs;
}

int Streaming::RequestCount(std::uint32_t model) const {
    auto it = requests_.find(model);
    return it == requests_.end() ? 0 : it->second.count;
}

} // namespace sim
