#include "sim/HudState.h"

namespace sim {

void HudState::RequestTextureDictionary(const std::string& name, std::uint32_t now) {
    if (knownTextures_.count(name) == 0)
        return;
    auto [it, inserted] = textureRequests_.try_emplace(name);
    if (inserted)
        it->second.firstTick = now;
    ++it->second.count;
}

bool HudState::IsTextureDictionaryLoaded(const std::string& name, std::uint32_t now) const {
    auto it = textureRequests_.find(name);
    return it != textureRequests_.end() && now - it->second.firstTick >= textureLoadDelayMs;
}

int HudState::TextureRequests(const std::string& name) const {
    auto it = textureRequests_.find(name);
    return it == textureRequests_.end() ? 0 : it->second.count;
}

std::vector<Marker> HudState::MarkersOf(std::uint64_t frame) const {
    std::vector<Marker> out;
    for (const Marker& m : markers)
        if (m.frame == frame)
            out.push_back(m);
    return out;
}

} // namespace sim
