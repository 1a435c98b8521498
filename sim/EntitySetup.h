#pragma once
// How an entity is set up after it is created: a ped's weapons, combat
// attributes, reaction styles, seat, boat order and mount; a vehicle's horn,
// speed and anchor; an object's attachment and the forces on it. Kept in
// each entity's `setup` field.
#include "sim/Vec3.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace sim {

struct AppliedForce {
    bool atCentre = false;
    int type = 0;
    Vec3 force;
    Vec3 offset;
};

struct BoatOrder {
    std::int32_t boat = 0;
    Vec3 target;
    float speed = 0.0f;
    int flags = 0;
};

struct EntitySetup {
    // Peds: weapons by hash with their ammunition, the drawn one, combat
    // attributes, reaction styles taken and given (in call order), the
    // (ped, a, b) set-up call, the vehicle and seat, a boat order, the mount.
    std::map<std::uint32_t, int> weaponAmmo;
    std::uint32_t currentWeapon = 0;
    std::map<int, bool> combatAttributes;
    std::vector<std::string> removedStyles;
    std::vector<std::string> addedStyles;
    std::optional<std::pair<int, int>> spawnSetting;
    std::int32_t vehicle = 0;
    int seat = 0;
    std::optional<BoatOrder> boatOrder;
    std::int32_t mount = 0;
    // Vehicles and boats.
    std::optional<int> horn;
    std::optional<float> forwardSpeed;
    bool anchored = false;
    // Objects: the parent it is attached to (with offset and rotation), the
    // forces applied, and whether it is in water (set by tests).
    std::int32_t attachedTo = 0;
    Vec3 attachOffset;
    Vec3 attachRotation;
    std::vector<AppliedForce> forces;
    bool inWater = false;
};

} // namespace sim
