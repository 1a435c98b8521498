#pragma once
// What the simulated game keeps of the "Edit Ped" menus' own calls on a ped:
// drunkenness, gravity, dropping the weapon on death, the components taken
// off and the look-ups made before.
#include <cstdint>
#include <vector>

namespace sim {

struct RemovedComponent {
    std::uint32_t component = 0; // 0: the hat slot itself
    int flag = 0;
};

struct PedMenuState {
    bool drunk = false;
    bool gravity = true;
    bool dropsWeaponOnDeath = false;
    std::vector<RemovedComponent> removedComponents;
    int metapedQueries = 0;
};

} // namespace sim
