#include "sim/WorldObjects.h"

#include "sim/Joaat.h"
#include "sim/Streaming.h"
#include "sim/World.h"

namespace sim {
namespace {

// North is +y; the camera starts at (0, -5, 2) looking north, so these stand
// ahead of it, left and right of its line of sight (which stays clear: the
// crosshair starts on the sky), turning a little finds each. The two water
// troughs stand 3 m apart, so removing one by its model and place leaves the
// other.
constexpr WorldObjectSpot kSpots[] = {
    {"P_HAYBALESTACK02X", {-7.0f, 9.0f, 1.2f}, 30.0f, 1.2f},
    {"P_WATERTROUGH01X_NEW", {7.0f, 8.0f, 1.0f}, 90.0f, 1.0f},
    {"P_WATERTROUGH01X_NEW", {10.0f, 8.0f, 1.0f}, 90.0f, 1.0f},
    {"P_OUTHOUSE01X", {-14.0f, 14.0f, 1.3f}, 180.0f, 1.3f},
    {"P_WOODPILE04X", {12.0f, -2.0f, 1.0f}, 0.0f, 1.0f},
};

bool Stands(const World& world, const WorldObjectSpot& spot, std::uint32_t model) {
    for (const auto& [handle, e] : world.Entities())
        if (e.worldObject && e.model == model && Length(e.position - spot.position) < 0.01f)
            return true;
    return false;
}

} // namespace

std::span<const WorldObjectSpot> WorldObjectSpots() {
    return kSpots;
}

int PlaceWorldObjects(World& world, Streaming& streaming) {
    int placed = 0;
    for (const WorldObjectSpot& spot : kSpots) {
        const std::uint32_t model = Joaat(spot.model);
        streaming.AddKnownModel(model);
        if (Stands(world, spot, model))
            continue;
        const std::int32_t handle = world.CreateEntity(EntityKind::Object, model, spot.position);
        Entity& e = *world.Find(handle);
        e.rotation.z = spot.heading;
        e.radius = spot.radius;
        e.frozen = true;
        e.worldObject = true;
        ++placed;
    }
    return placed;
}

} // namespace sim
