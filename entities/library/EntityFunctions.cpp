#include "entities/library/EntityFunctions.h"

#include "entities/ScriptSupport.h"
#include "host/EntityNatives.h"
#include "host/PedNatives.h"
#include "host/ScriptEntityNatives.h"
#include "host/WorldNatives.h"

namespace scriptlib {

void SetPositionForEntity(int handle, Vector3 position) {
    game::entity::SetEntityPosition(handle, position.x, position.y, position.z, 0, 0, 0);
}

void DeleteEntity(int handle) {
    game::entity::SetEntityScriptOwned(handle, 1, 1);
    game::entity::SetEntityPosition(handle, 0.0f, 0.0f, 0.0f, 0, 0, 0);
    Handle variable = handle;
    game::entity::DeleteGameEntity(&variable);
}

void DeletePed(int ped) {
    if (!game::entity::IsEntityPed(ped))
        return;
    if (!EntityBelongsToScript(ped))
        game::entity::SetEntityScriptOwned(ped, 1, 1);
    Handle variable = ped;
    game::ped::DeletePedEntity(&variable);
}

void DeleteVehicle(int vehicle) {
    if (!game::entity::IsEntityVehicle(vehicle))
        return;
    if (!EntityBelongsToScript(vehicle))
        game::entity::SetEntityScriptOwned(vehicle, 1, 1);
    Handle variable = vehicle;
    game::world::DeleteVehicleEntity(&variable);
}

bool IsAnEntity(int handle) {
    return game::entity::EntityExists(handle);
}

bool IsValidPed(int handle) {
    return game::entity::IsEntityPed(handle);
}

bool isPedDead(int ped) {
    return PedIsDead(ped);
}

bool DoesEntityHavePhysics(int handle) {
    return EntityHasPhysics(handle);
}

Vector3 GetEntityForwardVector(int handle) {
    return EntityForwardVector(handle);
}

float GetEntityHeightAboveGround(int handle) {
    return EntityHeightAboveGround(handle);
}

void SetEntityAlpha(int handle, int alpha) {
    SetEntityAlphaLevel(handle, alpha);
}

int GetEntityAlpha(int handle) {
    return EntityAlphaLevel(handle);
}

void SetEntityCollision(int handle, bool first, bool second) {
    game::entity::SetEntityCollidable(handle, first, second);
}

void ToggleEntityVisible(int handle, bool visible) {
    SetEntityVisibility(handle, visible);
}

void StartEntityFire(int handle) {
    StartFireOnEntity(handle);
}

void PlayEntityAnimation(int handle, bool flag, const std::string& dictionary,
                         const std::string& animation, float value) {
    if (LoadAnimDict(dictionary) != LoadResult::Loaded)
        return;
    PlayEntityAnim(handle, animation.c_str(), dictionary.c_str(), flag, value);
}

void StopEntityAnimation(int handle, const std::string& first, const std::string& second) {
    StopEntityAnim(handle, first.c_str(), second.c_str());
}

bool IsAnimationFinished(int /*handle*/, const std::string& dictionary,
                         const std::string& animation) {
    // Scripts written against this library rely on it testing the player.
    return EntityAnimFinished(game::entity::GetPlayerPedHandle(), dictionary.c_str(),
                              animation.c_str());
}

float GetCurrentAnimationTime(int handle, const std::string& dictionary,
                              const std::string& animation) {
    return game::ped::GetAnimCurrentTime(handle, dictionary.c_str(), animation.c_str());
}

int CreateRope(float x, float y, float z, float f4, int i5, float f6, float f7, bool b8) {
    return CreateRopeAt(x, y, z, f4, i5, f6, f7, b8);
}

void AttachEntitiesToRope(int rope, int first, int second) {
    AttachRopeToEntities(rope, first, second);
}

Vector3 GetLastImpactPoint(int ped) {
    Vector3 point(0.0f, 0.0f, 0.0f);
    GetPedLastImpactPoint(ped, &point);
    return point;
}

void SetPedFlag(int ped, int flag, bool value) {
    SetPedConfigFlag(ped, flag, value);
}

bool GetPedFlag(int ped, int flag) {
    return GetPedConfigFlag(ped, flag);
}

void PedBlockTemporaryEvents(int ped, bool block) {
    SetPedBlockingEvents(ped, block);
}

void SetPedCombatPlayer(int ped) {
    TaskCombatTarget(ped, ScriptPlayerPed());
}

} // namespace scriptlib
