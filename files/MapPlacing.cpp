#include "files/MapPlacing.h"

#include "catalogues/FaceFeatureKeys.h"
#include "catalogues/Weapons.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/ScriptSupport.h"
#include "entities/pPed.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/MapNatives.h"
#include "host/NativeInvoke.h"
#include "host/PedNatives.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptPedStateNatives.h"
#include "host/ScriptPedTaskNatives.h"
#include "host/ScriptPlayerNatives.h"
#include "host/ScriptSpawningNatives.h"
#include "host/WorldNatives.h"

namespace {

constexpr std::uint32_t kPickupModelPollMs = 5;
// The natives the property menus apply these settings with.
constexpr std::uint64_t kRequestModel = 0xFA28FE3A6246FC30;        // (model, 0)
constexpr std::uint64_t kSetTextureVariation = 0x971DA0055324D033; // (object, variation)
constexpr std::uint64_t kSetPickupGlow = 0x7DFB49BCDB73089A;       // (pickup, on)
constexpr std::uint64_t kSetPedGravity = 0x9FF447B6B6AD960A;       // (ped, on)
constexpr std::uint64_t kSetPedWalkStyle = 0x89F5E7ADECCCB49C;     // (ped, style)
constexpr std::uint64_t kSetPedDrunk = 0x95D2D383D5396B8A;         // (ped, on)
constexpr std::uint64_t kSetPedDropsWeapon = 0x476AE72C1D19D1A8;   // (ped, on)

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
        TaskUseNearestScenario(ped.handle, at.x, at.y, at.z);
        break;
    case 2:
        if (!ped.Scenario.empty()) {
            std::int32_t point = FindScenarioPoint(at, HashString(ped.Scenario.c_str()));
            Vector3 p = ScenarioPointPosition(point);
            TaskUseNearestScenario(ped.handle, p.x, p.y, p.z);
        }
        break;
    case 3:
        TaskScenarioInPlace(ped.handle, HashString(ped.Scenario.c_str()));
        break;
    case 4:
        TaskCombatTarget(ped.handle, GetPlayerPedHandle());
        break;
    default:
        StartPedWander(ped.handle);
        break;
    }
}

} // namespace

void MapModels::RequestAll(const MapData& map) {
    std::unordered_set<GameHash> requested;
    auto request = [&](GameHash model) {
        if (!requested.insert(model).second || !ModelExists(model))
            return;
        native::Invoke(kRequestModel, model, 0);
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
    Handle object = CreateMapObject(o.Hash, at, o.Dynamic);
    SetEntityScriptOwned(object, 0, 0);
    SetEntityPosition(object, at.x, at.y, at.z, 0, 0, 0);
    SetEntityCollidable(object, true, true);
    SetEntityVisibility(object, true);
    SetEntityRotation(object, o.rotation.x, o.rotation.y, o.rotation.z);
    if (!EntityExists(object)) {
        Logger::Write(Logger::Get(), Error, "| Object could not be spawned, hash:", o.Hash);
        return;
    }
    pObject& record = pObject::Place(object, GetEntityPosition(object, 1, 0),
                                     GetEntityRotation(object), o.Hash, o.Dynamic);
    // The file's LOD distance whenever it has one; a Script attribute
    // without one gives 100, as maps have always had it.
    if (o.LOD || o.Script) {
        record.LOD = o.LOD.value_or(100);
        SetEntityLodDistance(object, record.LOD);
    }
    if (o.Script && !o.Script->empty()) {
        record.scriptName = *o.Script;
        record.hasScript = true;
    }
    record.TextureVariation = o.TextureVariation;
    if (o.TextureVariation != 0)
        native::Invoke(kSetTextureVariation, object, o.TextureVariation);
    record.frozen = o.Frozen;
    if (o.Frozen)
        FreezeEntity(object, true);
    if (o.BlipHash != 0) {
        record.blip = AddBlipForEntity(o.BlipHash, object);
        record.BlipHash = o.BlipHash;
        record.BlipType = o.BlipType;
    }
}

void PlaceMapEffect(const MapEffect& f) {
    pednative::RequestParticleAsset(f.Asset.c_str());
    pednative::UseParticleAsset(f.Asset.c_str());
    Effect effect;
    effect.handle =
        StartLoopedParticleEffect(f.Effect.c_str(), f.position.x, f.position.y, f.position.z,
                                  f.rotation.x, f.rotation.y, f.rotation.z, f.Scale);
    effect.Scale = f.Scale;
    effect.Asset = f.Asset;
    effect.Effect = f.Effect;
    effect.position = f.position;
    effect.rotation = f.rotation;
    effect.offset = f.offset;
    PlacedEffects.push_back(std::move(effect));
}

void PlaceMapPickup(const MapPickup& p, MapModels& models) {
    LoadMapModel(models, p.ModelHash, kPickupModelPollMs,
                 "LoadMap: The pickup model cant be requested! Hash:");
    if (p.PickupHash == 0 || p.ModelHash == 0)
        return;
    // The record is filled here rather than built by the PickupObject
    // constructor, which would create a second pickup in the game.
    Handle handle = CreateMapPickup(p.PickupHash, p.ModelHash, p.position);
    if (!EntityExists(handle))
        return;
    auto record = std::make_unique<PickupObject>();
    record->handle = handle;
    record->PickupHash = p.PickupHash;
    record->ModelHash = p.ModelHash;
    record->createFlags = 1;
    record->Glow = p.Glow != 0;
    if (!record->Glow)
        native::Invoke(kSetPickupGlow, handle, false);
    record->Time = p.Time;
    record->rotation = p.rotation;
    if (p.rotation.x != 0.0f || p.rotation.y != 0.0f || p.rotation.z != 0.0f)
        SetEntityRotation(handle, p.rotation.x, p.rotation.y, p.rotation.z);
    const bool blip = p.BlipHash != 0 && p.BlipType != 0;
    record->BlipType = blip ? p.BlipType : 0;
    record->SetBlip(blip ? p.BlipHash : 0);
    record->SetPosition(p.position);
    Editor::Get().pickups.push_back(std::move(record));
}

void PlaceMapVehicle(const MapVehicle& v, MapModels& models) {
    if (!LoadMapModel(models, v.Hash, 0, "LoadMap: The Vehicle model cant be requested! Hash:"))
        return;
    Handle vehicle = CreateVehicleAt(v.Hash, v.position.x, v.position.y, v.position.z, 0.0f, 0, 0);
    // No record for a vehicle the game did not make: it would keep a handle
    // that names nothing, or later someone else's entity.
    if (!EntityExists(vehicle)) {
        Logger::Write(Logger::Get(), Error, "| Vehicle could not be spawned, hash:", v.Hash);
        return;
    }
    SettleMapVehicle(vehicle);
    SetEntityRotation(vehicle, v.rotation.x, v.rotation.y, v.rotation.z);
    Vehicle record;
    record.handle = vehicle;
    record.model = v.Hash;
    record.position = GetEntityPosition(vehicle, 0, 0);
    record.rotation = v.rotation;
    PlacedVehicles.push_back(record);
}

void PlaceMapPed(const MapPed& m, MapModels& models) {
    if (!LoadMapModel(models, m.Hash, 0, "LoadMap: The Ped model cant be requested! Hash:"))
        return;
    const Vector3& at = m.position;
    Handle ped = CreatePedAt(m.Hash, at.x, at.y, at.z, 0, 0, 0, 0);
    if (!EntityExists(ped)) {
        Logger::Write(Logger::Get(), Error, "| Ped could not be spawned, hash:", m.Hash);
        return;
    }
    SetEntityPosition(ped, at.x, at.y, at.z, 1, 1, 1);
    SetPedRandomOutfitVariation(ped);
    SetPedScale(ped, m.Scale);
    if (m.Preset != -1)
        ApplyOutfitPreset(ped, m.Preset);
    // Put on in this order; the file keeps them in another.
    constexpr MapOutfitSlot kDressOrder[] = {SlotHat,   SlotPants, SlotMask, SlotBadge,  SlotChaps,
                                             SlotBoots, SlotShirt, SlotVest, SlotGloves, SlotHair};
    for (MapOutfitSlot slot : kDressOrder) {
        GameHash item = m.outfit[slot];
        if (item != -1) {
            pednative::ApplyOutfitItem(ped, item);
            RefreshPedOutfit(ped);
        }
    }
    for (GameHash item : {m.Coat, m.Gunbelt}) {
        if (item != -1) {
            pednative::ApplyOutfitItem(ped, item);
            RefreshPedOutfit(ped);
        }
    }
    pPed record;
    record.handle = ped;
    record.Hash = m.Hash;
    record.Scale = m.Scale;
    record.Handcuffed = m.Handcuffed;
    record.Scenario = m.Scenario;
    record.Task = m.Task;
    record.Group = m.Group;
    record.Money = m.Money;
    record.Weapon = m.Weapon;
    record.Hat = m.outfit[SlotHat];
    record.Hair = m.outfit[SlotHair];
    record.Pants = m.outfit[SlotPants];
    record.Mask = m.outfit[SlotMask];
    record.Badge = m.outfit[SlotBadge];
    record.Chaps = m.outfit[SlotChaps];
    record.Boots = m.outfit[SlotBoots];
    record.Shirt = m.outfit[SlotShirt];
    record.Vest = m.outfit[SlotVest];
    record.Gloves = m.outfit[SlotGloves];
    record.Preset = m.Preset;
    record.Coat = m.Coat;
    record.Gunbelt = m.Gunbelt;
    record.rotation = m.rotation;
    record.position = GetEntityPosition(ped, 0, 0);
    SetEntityRotation(ped, m.rotation.x, m.rotation.y, m.rotation.z);
    if (m.Handcuffed)
        SetPedHandcuffed(ped);
    if (m.Anklecuffed)
        record.SetAnklecuffed(true);
    SetPedMoney(ped, m.Money);
    // Each only when the file asks for it, so that older maps load as before.
    record.Gravity = m.Gravity;
    if (!m.Gravity)
        native::Invoke(kSetPedGravity, ped, false);
    record.Drunk = m.Drunk;
    if (m.Drunk) {
        native::Invoke(kSetPedWalkStyle, ped, "very_drunk");
        native::Invoke(kSetPedDrunk, ped, true);
    }
    record.DropWeaponOnDeath = m.DropWeaponOnDeath;
    if (m.DropWeaponOnDeath)
        native::Invoke(kSetPedDropsWeapon, ped, true);
    RemoveAllPedWeapons(ped);
    if (m.Weapon != -1) {
        GameHash weapon = 0;
        if (m.WeaponHash)
            weapon = *m.WeaponHash;
        else if (const WeaponRecord* row = FindWeapon(m.Weapon))
            weapon = HashString(WeaponGameName(*row).c_str());
        GivePedWeapon(ped, weapon);
        SetPedWeaponAmmo(ped, weapon, 100);
        SetPedCurrentWeapon(ped, weapon);
        record.WeaponHash = weapon;
    }
    if (m.Script && !m.Script->empty()) {
        record.scriptName = *m.Script;
        record.hasScript = true;
    }
    PlacedPeds.push_back(record);
    SetPedConfigFlag(ped, 130, false);
    for (std::size_t i = 0; i < FaceFeatureKeys.size() && i < m.faceFeatures.size(); ++i) {
        if (m.faceFeatures[i] != 0.0f) {
            SetPedFaceFeature(ped, static_cast<int>(FaceFeatureKeys[i].Id), m.faceFeatures[i]);
            RefreshPedOutfit(ped);
        }
    }
    StartPedTask(PlacedPeds.back());
}
