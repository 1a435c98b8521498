#pragma once
// What the simulated game keeps of the editor's own calls: ped groups and
// relationship groups, the weapons it refuses, the texture dictionaries released and the camera
// focus requests. A ped's weapons and mount are the spawning area's
// (sim/SpawnState.h).
#include "sim/Vec3.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace sim {

struct EditingGame {
    // Ped groups the game knows (made by the group native).
    std::set<std::int32_t> pedGroups;
    // Relationship groups by name.
    std::map<std::string, std::int32_t> relationshipGroups;
    std::int32_t playerRelationshipGroup = 0x1000;
    std::vector<std::int32_t> removedRelationshipGroups;
    // (level, group A, group B) in the order set.
    std::vector<std::tuple<int, std::int32_t, std::int32_t>> relations;
    std::vector<std::string> releasedTextures;
    int cameraFocusRequests = 0;
    // Weapons the game never grants: a ped given one does not hold it.
    std::set<std::uint32_t> refusedWeapons;
    std::int32_t promptStoredValue = 77;
    std::vector<std::int32_t> promptValuesHandedBack;
};

} // namespace sim
