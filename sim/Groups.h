#pragma once
// Ped groups and relationship groups the game knows, and the relations set
// between them. A ped's own groups are in its record (sim/PedState.h).
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace sim {

struct PedGroups {
    // Ped groups made by the group native.
    std::set<std::int32_t> groups;
    // Relationship groups by name, the player's, and those removed.
    std::map<std::string, std::int32_t> relationshipGroups;
    std::int32_t playerRelationshipGroup = 0x1000;
    std::vector<std::int32_t> removedRelationshipGroups;
    // (level, group A, group B) in the order set.
    std::vector<std::tuple<int, std::int32_t, std::int32_t>> relations;
};

} // namespace sim
