#pragma once
// The simulated world: entities (objects, peds, vehicles, pickups; each
// record holds all the game keeps for it, sim/Entity.h), the player and its
// ped, and the flat ground.
#include "sim/Entity.h"
#include "sim/GameState.h"
#include "sim/SpatialGrid.h"
#include "sim/Vec3.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace sim {

struct RayProbeHit {
    bool hit = false;
    std::int32_t entity = 0;
    Vec3 end;
    Vec3 normal;
};

class World {
public:
    World();

    // Handles of entities, cameras, prompts and shape tests share one
    // counter; 0 is never handed out.
    std::int32_t NewHandle();
    // As in the game, a new entity takes the handle of the entity deleted
    // last when there is one (unless turned off).
    bool reuseHandles = true;

    std::int32_t CreateEntity(EntityKind kind, std::uint32_t model, Vec3 position);
    // An entity under a handle of the caller's choosing (a test's record that
    // names a fixed handle); false when the handle is 0 or taken.
    bool CreateEntityAt(std::int32_t handle, EntityKind kind, std::uint32_t model, Vec3 position);
    // The entity to change: the searches below see where it stands after.
    Entity* Find(std::int32_t handle);
    const Entity* Find(std::int32_t handle) const;
    bool Delete(std::int32_t handle);
    const std::map<std::int32_t, Entity>& Entities() const { return entities_; }
    std::vector<std::int32_t> Peds() const;
    // The entity of that model closest to `point` within `radius`, or 0.
    std::int32_t ClosestOfModel(Vec3 point, float radius, std::uint32_t model) const;

    std::int32_t PlayerId() const { return 0; }
    std::int32_t PlayerPed() const { return playerPed_; }

    float groundZ = 0.0f;
    // A probe from `from` to `to` against the ground plane and every entity
    // with collision, skipping `ignored`; the nearest hit wins.
    RayProbeHit Probe(Vec3 from, Vec3 to, std::int32_t ignored) const;

    // The game beyond the entities, one record per concept (sim/GameState.h).
    GameState game;

    // Peds given a movement task since the frame last found them done; the
    // frame moves them on (sim/PedMovement.h).
    std::set<std::int32_t> movingPeds;

private:
    std::int32_t nextHandle_ = 0x100;
    std::vector<std::int32_t> freed_; // deleted entities' handles, last on top
    std::int32_t playerPed_ = 0;
    std::map<std::int32_t, Entity> entities_;

    void Place(std::int32_t handle, EntityKind kind, std::uint32_t model, Vec3 position);
    // Brings the grid up to where the entities handed out for change stand.
    void Settle() const;
    // The grid names entities of this world: a copied or moved world builds
    // its own before its first search.
    struct Grid {
        SpatialGrid cells;
        std::vector<std::int32_t> unsettled;
        bool rebuild = false;
        Grid() = default;
        Grid(const Grid&) : rebuild(true) {}
        Grid& operator=(const Grid&) {
            cells.Clear();
            unsettled.clear();
            rebuild = true;
            return *this;
        }
    };
    mutable Grid grid_;
};

} // namespace sim
