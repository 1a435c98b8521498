#include "entities/MapEntityPlacing.h"

#include "catalogues/FaceFeatureKeys.h"
#include "catalogues/Weapons.h"
#include "entities/PedOperations.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/MapNatives.h"
#include "host/ObjectNatives.h"
#include "host/PedNatives.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptHudNatives.h"
#include "host/ScriptPedTaskNatives.h"
#include "host/ScriptPlayerNatives.h"
#include "host/WorldNatives.h"

bool PlacingLog::Counted() {
    return ++lines_ <= kMaxLines;
}

void PlacingLog::Write(int level, const std::string& text, std::int32_t value) {
    if (Counted())
        Logger::Write(Logger::Get(), level, text, value);
}

void PlacingLog::Write(int level, const std::string& text, std::uint32_t value) {
    if (Counted())
        Logger::Write(Logger::Get(), level, text, value);
}

void PlacingLog::Finish() const {
    if (LeftOut() > 0)
        Logger::Write(Logger::Get(), Error,
                      "... and " + std::to_string(LeftOut()) +
                          " more lines about entities this map could not place, not written");
}

void PlaceLoadedObject(pObject described, const ObjectPlacing& placing, PlacingLog& log) {
    const Vector3& at = placing.at;
    const Handle object = game::map::CreateMapObject(described.Hash, at, described.Dynamic);
    game::entity::SetEntityScriptOwned(object, 0, 0);
    game::entity::SetEntityPosition(object, at.x, at.y, at.z, 0, 0, 0);
    game::entity::SetEntityCollidable(object, true, true);
    game::entity::SetEntityVisibility(object, true);
    game::entity::SetEntityRotation(object, placing.rotation.x, placing.rotation.y,
                                    placing.rotation.z);
    if (!game::entity::EntityExists(object)) {
        log.Write(Error, "| Object could not be spawned, hash:", described.Hash);
        return;
    }
    described.handle = object;
    described.rotation = game::entity::GetEntityRotation(object);
    described.position = game::entity::GetEntityPosition(object, 1, 0);
    described.Collision = true; // as every placed object's record
    pObject& record = pObject::Place(std::move(described));
    if (placing.lod) {
        record.LOD = *placing.lod;
        game::map::SetEntityLodDistance(object, record.LOD);
    }
    if (record.TextureVariation != 0)
        game::object::SetObjectTintIndex(object, record.TextureVariation);
    if (record.frozen)
        game::entity::FreezeEntity(object, true);
    if (placing.blipHash != 0) {
        record.blip = game::hud::AddBlipForEntity(placing.blipHash, object);
        record.BlipHash = placing.blipHash;
        record.BlipType = placing.blipType;
    }
}

std::unique_ptr<PickupObject> PlaceLoadedPickup(PickupObject described,
                                                const PickupPlacing& placing) {
    if (described.PickupHash == 0 || described.ModelHash == 0)
        return nullptr;
    // The record is filled by the map rather than built by the PickupObject
    // constructor, which would create a second pickup in the game.
    const Handle handle =
        game::map::CreateMapPickup(described.PickupHash, described.ModelHash, placing.at);
    if (!game::entity::EntityExists(handle))
        return nullptr;
    auto record = std::make_unique<PickupObject>(std::move(described));
    record->handle = handle;
    record->createFlags = 1;
    if (!record->Glow)
        game::object::SetPickupLight(handle, false);
    const Vector3& turn = record->rotation;
    if (turn.x != 0.0f || turn.y != 0.0f || turn.z != 0.0f)
        game::entity::SetEntityRotation(handle, turn.x, turn.y, turn.z);
    const bool blip = placing.blipHash != 0 && placing.blipType != 0;
    record->BlipType = blip ? placing.blipType : 0;
    record->SetBlip(blip ? placing.blipHash : 0);
    record->SetPosition(placing.at);
    return record;
}

std::optional<LoadedVehicle> PlaceLoadedVehicle(GameHash model, const Vector3& at,
                                                const Vector3& rotation, PlacingLog& log) {
    const Handle vehicle = game::world::CreateVehicleAt(model, at.x, at.y, at.z, 0.0f, 0, 0);
    if (!game::entity::EntityExists(vehicle)) {
        log.Write(Error, "| Vehicle could not be spawned, hash:", model);
        return std::nullopt;
    }
    game::map::SettleMapVehicle(vehicle);
    game::entity::SetEntityRotation(vehicle, rotation.x, rotation.y, rotation.z);
    return LoadedVehicle{vehicle, game::entity::GetEntityPosition(vehicle, 0, 0)};
}

Handle StartLoadedEffect(const std::string& asset, const std::string& effect, const Vector3& at,
                         const Vector3& rotation, float scale) {
    game::ped::RequestParticleAsset(asset.c_str());
    game::ped::UseParticleAsset(asset.c_str());
    return game::world::StartLoopedParticleEffect(effect.c_str(), at.x, at.y, at.z, rotation.x,
                                                  rotation.y, rotation.z, scale);
}

void PlaceLoadedPed(pPed described, const PedPlacing& placing, PlacingLog& log) {
    const Vector3& at = placing.at;
    const Handle ped = game::ped::CreatePedAt(described.Hash, at.x, at.y, at.z, 0, 0, 0, 0);
    if (!game::entity::EntityExists(ped)) {
        log.Write(Error, "| Ped could not be spawned, hash:", described.Hash);
        return;
    }
    game::entity::SetEntityPosition(ped, at.x, at.y, at.z, 1, 1, 1);
    game::player::SetPedRandomOutfitVariation(ped);
    game::map::SetPedScale(ped, described.Scale);
    if (described.Preset != -1)
        game::map::ApplyOutfitPreset(ped, described.Preset);
    pedops::Dress(ped, described, pedops::Outfit::Whole);

    pPed record = std::move(described);
    record.handle = ped;
    record.position = game::entity::GetEntityPosition(ped, 0, 0);
    game::entity::SetEntityRotation(ped, record.rotation.x, record.rotation.y, record.rotation.z);
    if (record.Handcuffed)
        game::map::SetPedHandcuffed(ped);
    if (placing.anklecuffed)
        record.SetAnklecuffed(true);
    game::map::SetPedMoney(ped, record.Money);
    // Each only when the file asks for it, so that older maps load as before.
    if (!record.Gravity)
        game::ped::SetPedGravity(ped, false);
    if (record.Drunk)
        pedops::SetDrunk(record, true);
    if (record.DropWeaponOnDeath)
        game::ped::SetPedDropsWeaponsWhenDead(ped, true);
    game::map::RemoveAllPedWeapons(ped);
    if (record.Weapon != -1) {
        GameHash weapon = 0;
        if (placing.weaponHash)
            weapon = *placing.weaponHash;
        else if (const WeaponRecord* row = FindWeapon(record.Weapon))
            weapon = pedops::WeaponHash(*row);
        pedops::Arm(ped, weapon);
        record.WeaponHash = weapon;
    }
    PlacedPeds.push_back(record);
    game::entity::SetPedConfigFlag(ped, 130, false);
    const std::span<const float> features = placing.faceFeatures;
    for (std::size_t i = 0; i < FaceFeatureKeys.size() && i < features.size(); ++i) {
        if (features[i] != 0.0f) {
            game::ped::SetPedFaceFeature(ped, static_cast<int>(FaceFeatureKeys[i].Id), features[i]);
            game::ped::RefreshPedOutfit(ped);
        }
    }
    pedops::StartTask(PlacedPeds.back(), std::nullopt);
}
