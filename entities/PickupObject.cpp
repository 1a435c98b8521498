#include "entities/PickupObject.h"

#include "entities/EntityRemoval.h"
#include "entities/ScriptSupport.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/MapNatives.h"
#include "host/ScriptHudNatives.h"

namespace {
constexpr std::uint32_t kPickupModelPollMs = 5;

void LogUnknownModel(GameHash model, GameHash pickup) {
    Logger& log = Logger::Get();
    const auto m = static_cast<std::uint32_t>(model);
    Logger::Write(log, Error, "----------------------------[Error]----------------------------");
    Logger::Write(log, Error, "| The pickup model cant be requested!", m);
    Logger::Write(log, Error, "| ModelHash:", m);
    Logger::Write(log, Error, "| PickupHash:", static_cast<std::uint32_t>(pickup));
    Logger::Write(log, Error, "---------------------------------------------------------------");
}

// Its blip, then the pickup; the record keeps its handle.
void RemoveFromGame(PickupObject& pickup) {
    if (pickup.blip != 0)
        game::map::RemoveBlip(&pickup.blip);
    RemoveGameEntity(pickup.handle);
}
} // namespace

PickupObject::PickupObject(GameHash pickupHash, GameHash modelHash, const Vector3& position_,
                           const Vector3& rotation_)
    : PickupHash(pickupHash), ModelHash(modelHash), position(position_), rotation(rotation_),
      createFlags(1) {
    // A model that never loads is given up after a bound (logged there); the
    // pickup is created all the same.
    if (LoadModel(ModelHash, kPickupModelPollMs) == LoadResult::Missing)
        LogUnknownModel(ModelHash, PickupHash);
    // createFlags is 1 here, the flag CreateMapPickup passes.
    Vector3 at = position;
    at.z += 0.5f;
    handle = game::map::CreateMapPickup(PickupHash, ModelHash, at);
}

void PickupObject::SetPosition(const Vector3& where) {
    position = where;
    game::entity::SetEntityPosition(handle, where.x, where.y, where.z, 1, 1, 1);
}

void PickupObject::SetBlip(GameHash style) {
    game::map::RemoveBlip(&blip);
    if (BlipType == 0)
        return;
    blip = game::hud::AddBlipForEntity(style, handle);
}

bool DeletePlacedPickup(PickupList& pickups, Handle pickup) {
    const std::size_t at = pickups.IndexOf(pickup);
    if (at == pickups.npos)
        return false;
    RemoveFromGame(*pickups[at]);
    pickups.erase(pickups.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

void DeleteAllPlacedPickups(PickupList& pickups) {
    for (const auto& pickup : pickups)
        if (pickup)
            RemoveFromGame(*pickup);
    pickups.clear();
}
