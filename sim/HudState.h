#pragma once
// The HUD as scripts change it: streamed texture dictionaries, blips, world
// markers, the frames in which the HUD was hidden, and the prompt groups of
// entities.
#include "sim/Vec3.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sim {

struct Blip {
    std::int32_t handle = 0;
    std::uint32_t style = 0;
    std::int32_t entity = 0;
};

struct Marker {
    std::uint64_t frame = 0;
    std::uint32_t type = 0;
    Vec3 position;
    Vec3 direction;
    Vec3 rotation;
    Vec3 scale;
    int r = 0, g = 0, b = 0, a = 0;
    bool rotate = false;
};

class HudState {
public:
    // A dictionary the game knows loads `textureLoadDelayMs` after its first
    // request; one it does not know never loads.
    void AddTextureDictionary(const std::string& name) { knownTextures_.insert(name); }
    std::uint32_t textureLoadDelayMs = 0;
    void RequestTextureDictionary(const std::string& name, std::uint32_t now);
    bool IsTextureDictionaryLoaded(const std::string& name, std::uint32_t now) const;
    int TextureRequests(const std::string& name) const;

    std::vector<Blip> blips;
    // Every marker drawn, with its frame.
    std::vector<Marker> markers;
    std::vector<Marker> MarkersOf(std::uint64_t frame) const;
    // The frame in which the HUD was last hidden (0: never).
    std::uint64_t hudHiddenFrame = 0;

    // The prompt group of an entity, made on first asking.
    std::map<std::int32_t, std::int32_t> entityPromptGroups;

private:
    struct Request {
        std::uint32_t firstTick = 0;
        int count = 0;
    };
    std::set<std::string> knownTextures_;
    std::map<std::string, Request> textureRequests_;
};

} // namespace sim
