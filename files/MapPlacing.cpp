#include "files/MapPlacing.h"

#include "catalogues/FaceFeatureKeys.h"
#include "catalogues/Weapons.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/ScriptSupport.h"
#include "entities/pPed.h"
#include "files/MapEntityFields.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/MapNatives.h"
#include "host/ObjectNatives.h"
#include "host/PedNatives.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptPedStateNatives.h"
#include "host/ScriptPedTaskNatives.h"
#include "host/ScriptPlayerNatives.h"
#include "host/ScriptSpawningNatives.h"
#include "host/StreamingNatives.h"
#include "host/WorldNatives.h"

namespace {

constexpr std::uint32_t kPickupModelPollMs = 5;

// Known, valid and loaded within the bounded wait; otherwise logs `missing`
// (a model the game does not know) and tells the caller to skip.
bool LoadMapModel(MapModels& models, GameHash model, std::uint32_t pollMs, const char* missing) {
    LoadResult result = models.Load(model, pollMs);
    if (result == LoadResult::Missing)
        Logger::Write(Logger::Get(), Error, missing, static_cast<std::uint32_t>(model));
    return result == LoadResult::Loaded;
}

void StartPedTask(const pPed& ped) {
    const Vector3& at = ped.position;
    switch (ped.Task) {
    case 1:
        game::ped::TaskUseNearestScenario(ped.handle, at.x, at.y, at.z);
        break;
    case 2:
        if (!ped.Scenario.empty()) {
            std::int32_t point =
                game::map::FindScenarioPoint(at, game::world::HashString(ped.Scenario.c_str()));
            Vector3 p = game::map::ScenarioPointPosition(point);
            game::ped::TaskUseNearestScenario(ped.handle, p.x, p.y, p.z);
        }
        break;
    case 3:
        game::ped::TaskScenarioInPlace(ped.handle, game::world::HashString(ped.Scenario.c_str()));
        break;
    case 4:
        game::entity::TaskCombatTarget(ped.handle, game::entity::GetPlayerPedHandle());
        break;
    default:
        game::ped::StartPedWander(ped.handle);
        break;
    }
}

} // namespace

void MapModels::RequestAll(const MapData& map) {
    std::unordered_set<GameHash> requested;
    auto request = [&](GameHash model) {
        if (!requested.insert(model).second || !ModelExists(model))
            return;
        game::streaming::RequestModel(model);
    };
    for (const MapObject& o : map.objects)
        request(o.Hash);
    for (const MapPickup& p : map.pickups)
        request(p.ModelHash);
    for (const MapVehicle& v : map.vehicles)
        request(v.Hash);
    for (const MapPed& p : map.peds)
        request(p.Hash);
}

LoadResult MapModels::Load(GameHash model, std::uint32_t pollMs) {
    if (timedOut_.count(model) != 0)
        return LoadResult::TimedOut;
    LoadResult result = LoadModel(model, pollMs);
    if (result == LoadResult::TimedOut)
        timedOut_.insert(model);
    return result;
}

void PlaceMapObject(const MapObject& o, MapModels& models) {
    // The game creates nothing for a model still loading: wait for it (the
    // wait is bounded), then go on either way; a failed creation is logged.
    if (models.Load(o.Hash, 0) == LoadResult::Missing)
        Logger::Write(Logger::Get(), Warning,
                      "Model dont exist hash:", static_cast<std::uint32_t>(o.Hash));
    const Vector3& at = o.position;
    Handle object = game::map::CreateMapObject(o.Hash, at, o.Dynamic);
    game::entity::SetEntityScriptOwned(object, 0, 0);
    game::entity::SetEntityPosition(object, at.x, at.y, at.z, 0, 0, 0);
    game::entity::SetEntityCollidable(object, true, true);
    game::entity::SetEntityVisibility(object, true);
    game::entity::SetEntityRotation(object, o.rotation.x, o.rotation.y, o.rotation.z);
    if (!game::entity::EntityExists(object)) {
        Logger::Write(Logger::Get(), Error, "| Object could not be spawned, hash:", o.Hash);
        return;
    }
    pObject& record = pObject::Place(object, game::entity::GetEntityPosition(object, 1, 0),
                                     game::entity::GetEntityRotation(object), o.Hash, o.Dynamic);
    PlaceEntityFields(ObjectEntityFields(), record, o);
    // The file's LOD distance whenever it has one; a Script attribute
    // without one gives 100, as maps have always had it.
    if (o.LOD || o.Script) {
        record.LOD = o.LOD.value_or(100);
        game::map::SetEntityLodDistance(object, record.LOD);
    }
    if (o.TextureVariation != 0)
        game::object::SetObjectTintIndex(object, o.TextureVariation);
    if (o.Frozen)
        game::entity::FreezeEntity(object, true);
    if (o.BlipHash != 0) {
        record.blip = game::hud::AddBlipForEntity(o.BlipHash, object);
        record.BlipHash = o.BlipHash;
        record.BlipType = o.BlipType;
    }
}

void PlaceMapEffect(const MapEffect& f) {
    game::ped::RequestParticleAsset(f.Asset.c_str());
    game::ped::UseParticleAsset(f.Asset.c_str());
    Effect effect;
    effect.handle = game::world::StartLoopedParticleEffect(f.Effect.c_str(), f.position.x,
                                                           f.position.y, f.position.z, f.rotation.x,
                                                           f.rotation.y, f.rotation.z, f.Scale);
    PlaceEntityFields(EffectEntityFields(), effect, f);
    PlacedEffects.push_back(std::move(effect));
}

void PlaceMapPickup(const MapPickup& p, MapModels& models) {
    LoadMapModel(models, p.ModelHash, kPickupModelPollMs,
                 "LoadMap: The pickup model cant be requested! Hash:");
    if (p.PickupHash == 0 || p.ModelHash == 0)
        return;
    // The record is filled here rather than built by the PickupObject
    // constructor, which would create a second pickup in the game.
    Handle handle = game::map::CreateMapPickup(p.PickupHash, p.ModelHash, p.position);
    if (!game::entity::EntityExists(handle))
        return;
    auto record = std::make_unique<PickupObject>();
    record->handle = handle;
    PlaceEntityFields(PickupEntityFields(), *record, p);
    record->createFlags = 1;
    if (!record->Glow)
        game::object::SetPickupLight(handle, false);
    if (p.rotation.x != 0.0f || p.rotation.y != 0.0f || p.rotation.z != 0.0f)
        game::entity::SetEntityRotation(handle, p.rotation.x, p.rotation.y, p.rotation.z);
    const bool blip = p.BlipHash != 0 && p.BlipType != 0;
    record->BlipType = blip ? p.BlipType : 0;
    record->SetBlip(blip ? p.BlipHash : 0);
    record->SetPosition(p.position);
    Editor::Get().pickups.push_back(std::move(record));
}

void PlaceMapVehicle(const MapVehicle& v, MapModels& models) {
    if (!LoadMapModel(models, v.Hash, 0, "LoadMap: The Vehicle model cant be requested! Hash:"))
        return;
    Handle vehicle =
        game::world::CreateVehicleAt(v.Hash, v.position.x, v.position.y, v.position.z, 0.0f, 0, 0);
    // No record for a vehicle the game did not make: it would keep a handle
    // that names nothing, or later someone else's entity.
    if (!game::entity::EntityExists(vehicle)) {
        Logger::Write(Logger::Get(), Error, "| Vehicle could not be spawned, hash:", v.Hash);
        return;
    }
    game::map::SettleMapVehicle(vehicle);
    game::entity::SetEntityRotation(vehicle, v.rotation.x, v.rotation.y, v.rotation.z);
    Vehicle record;
    record.handle = vehicle;
    PlaceEntityFields(VehicleEntityFields(), record, v);
    record.position = game::entity::GetEntityPosition(vehicle, 0, 0);
    PlacedVehicles.push_back(record);
}

void PlaceMapPed(const MapPed& m, MapModels& models) {
    if (!LoadMapModel(models, m.Hash, 0, "LoadMap: The Ped model cant be requested! Hash:"))
        return;
    const Vector3& at = m.position;
    Handle ped = game::ped::CreatePedAt(m.Hash, at.x, at.y, at.z, 0, 0, 0, 0);
    if (!game::entity::EntityExists(ped)) {
        Logger::Write(Logger::Get(), Error, "| Ped could not be spawned, hash:", m.Hash);
        return;
    }
    game::entity::SetEntityPosition(ped, at.x, at.y, at.z, 1, 1, 1);
    game::player::SetPedRandomOutfitVariation(ped);
    game::map::SetPedScale(ped, m.Scale);
    if (m.Preset != -1)
        game::map::ApplyOutfitPreset(ped, m.Preset);
    // Put on in this order; the file keeps them in another.
    constexpr MapOutfitSlot kDressOrder[] = {SlotHat,   SlotPants, SlotMask, SlotBadge,  SlotChaps,
                                             SlotBoots, SlotShirt, SlotVest, SlotGloves, SlotHair};
    for (MapOutfitSlot slot : kDressOrder) {
        GameHash item = m.outfit[slot];
        if (item != -1) {
            game::ped::ApplyOutfitItem(ped, item);
            game::ped::RefreshPedOutfit(ped);
        }
    }
    for (GameHash item : {m.Coat, m.Gunbelt}) {
        if (item != -1) {
            game::ped::ApplyOutfitItem(ped, item);
            game::ped::RefreshPedOutfit(ped);
        }
    }
    pPed record;
    record.handle = ped;
    PlaceEntityFields(PedEntityFields(), record, m);
    record.position = game::entity::GetEntityPosition(ped, 0, 0);
    game::entity::SetEntityRotation(ped, m.rotation.x, m.rotation.y, m.rotation.z);
    if (m.Handcuffed)
        game::map::SetPedHandcuffed(ped);
    if (m.Anklecuffed)
        record.SetAnklecuffed(true);
    game::map::SetPedMoney(ped, m.Money);
    // Each only when the file asks for it, so that older maps load as before.
    if (!m.Gravity)
        game::ped::SetPedGravity(ped, false);
    if (m.Drunk) {
        game::ped::SetWalkStyle(ped, "very_drunk");
        game::ped::SetPedIsDrunk(ped, true);
    }
    if (m.DropWeaponOnDeath)
        game::ped::SetPedDropsWeaponsWhenDead(ped, true);
    game::map::RemoveAllPedWeapons(ped);
    if (m.Weapon != -1) {
        GameHash weapon = 0;
        if (m.WeaponHash)
            weapon = *m.WeaponHash;
        else if (const WeaponRecord* row = FindWeapon(m.Weapon))
            weapon = game::world::HashString(WeaponGameName(*row).c_str());
        game::ped::GivePedWeapon(ped, weapon);
        game::spawning::SetPedWeaponAmmo(ped, weapon, 100);
        game::ped::SetPedCurrentWeapon(ped, weapon);
        record.WeaponHash = weapon;
    }
    PlacedPeds.push_back(record);
    game::entity::SetPedConfigFlag(ped, 130, false);
    for (std::size_t i = 0; i < FaceFeatureKeys.size() && i < m.faceFeatures.size(); ++i) {
        if (m.faceFeatures[i] != 0.0f) {
            game::ped::SetPedFaceFeature(ped, static_cast<int>(FaceFeatureKeys[i].Id),
                                         m.faceFeatures[i]);
            game::ped::RefreshPedOutfit(ped);
        }
    }
    StartPedTask(PlacedPeds.back());
}
