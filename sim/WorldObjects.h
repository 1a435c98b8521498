#pragma once
// The objects the simulated world holds of its own, around the player's
// start (the player's ped stands at the origin, the gameplay camera 5 m south
// of it looking north): props of the game's object catalogue, each a sphere
// resting on the ground for the ray probes, a couple of metres across. They
// are no script's (not script-owned), and the world marks them as its own
// (Entity::worldObject). A world is made with them when
// HostOptions::worldObjects says so (kestrin-sim); tests start from the
// empty world unless they ask.
#include "sim/Vec3.h"

#include <cstdint>
#include <span>

namespace sim {

class World;
class Streaming;

struct WorldObjectSpot {
    const char* model; // the game's model name (the object catalogue's)
    Vec3 position;     // the sphere's centre: `radius` above the ground
    float heading;
    float radius;
};

std::span<const WorldObjectSpot> WorldObjectSpots();

// Creates those of them that are not in `world` (the game knows their
// models) and returns how many: all of them in a new world; the ones removed
// since, as when the game streams their area in again and a removed map
// object comes back.
int PlaceWorldObjects(World& world, Streaming& streaming);

} // namespace sim
