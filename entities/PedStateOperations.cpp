#include "entities/PedStateOperations.h"

#include "entities/ScriptSupport.h"
#include "host/EntityNatives.h"
#include "host/PedNatives.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptPedStateNatives.h"
#include "host/WorldNatives.h"

namespace pedlib {

Vector3 GetPosition(const pPed& ped) {
    return game::entity::GetEntityPosition(ped.handle, 0, 0);
}

float GetDistanceToPlayer(const pPed& ped) {
    const float px = game::entity::GetEntityPosition(ScriptPlayerPed(), 0, 0).x;
    const float py = game::entity::GetEntityPosition(ScriptPlayerPed(), 0, 0).y;
    const float pz = game::entity::GetEntityPosition(ScriptPlayerPed(), 0, 0).z;
    const float x = game::entity::GetEntityPosition(ped.handle, 0, 0).x;
    const float y = game::entity::GetEntityPosition(ped.handle, 0, 0).y;
    const float z = game::entity::GetEntityPosition(ped.handle, 0, 0).z;
    return game::world::DistanceBetweenCoords(x, y, z, px, py, pz);
}

bool IsWalking(const pPed& ped) {
    return game::ped::IsWalking(ped.handle);
}

bool IsPedRunning(const pPed& ped) {
    return game::ped::IsRunning(ped.handle);
}

bool IsStill(const pPed& ped) {
    return game::ped::IsStill(ped.handle);
}

bool IsFacingPlayer(const pPed& ped, float angle) {
    return game::ped::IsFacingPed(ped.handle, game::entity::GetPlayerPedHandle(), angle);
}

bool IsHuman(const pPed& ped) {
    return game::ped::IsHuman(ped.handle);
}

bool IsFleeing(const pPed& ped) {
    return game::ped::IsFleeing(ped.handle);
}

bool IsPedUsingAnyScenario(const pPed& ped) {
    return game::ped::IsUsingAnyScenario(ped.handle);
}

bool IsOnFoot(const pPed& ped) {
    return game::ped::IsOnFoot(ped.handle);
}

int GetSourceOfDeath(const pPed& ped) {
    if (!game::entity::PedIsDead(ped.handle))
        return -100;
    return game::ped::SourceOfDeath(ped.handle);
}

bool HasClearLineOfSightTo(const pPed& ped, int entity) {
    return game::ped::HasClearLineOfSight(ped.handle, entity);
}

bool IsPedModel(const pPed& ped, const std::string& model) {
    return game::ped::IsModel(ped.handle, game::world::HashString(model.c_str()));
}

Vector3 GetLastImpactPoint(const pPed& ped) {
    Vector3 point(0.0f, 0.0f, 0.0f);
    game::entity::GetPedLastImpactPoint(ped.handle, &point);
    return point;
}

Vector3 GetPositionFromBoneName(const pPed& ped, const std::string& bone) {
    int index = game::ped::BoneIndexByName(ped.handle, bone.c_str());
    return game::ped::BonePosition(ped.handle, index);
}

void Visible(const pPed& ped, bool visible) {
    game::entity::SetEntityVisibility(ped.handle, visible);
}

void SetPedName(const pPed& ped, const std::string& name) {
    game::ped::SetName(ped.handle, name.c_str());
}

void SetAccuracy(const pPed& ped, int accuracy) {
    game::ped::SetAccuracy(ped.handle, accuracy);
}

void SetCombatMode(const pPed& ped, int mode) {
    game::ped::SetCombatMovement(ped.handle, mode);
}

void SetHearingRange(const pPed& ped, float range) {
    game::ped::SetHearingRange(ped.handle, range);
}

void SetPedCombatAttributes(const pPed& ped, int attribute, bool value) {
    game::ped::SetCombatAttribute(ped.handle, attribute, value);
}

void BlockTemporaryEvents(const pPed& ped, bool block) {
    game::entity::SetPedBlockingEvents(ped.handle, block);
}

void unkown(const pPed& ped, int first, int second, bool third) {
    game::ped::SetUnknownOption(ped.handle, first, second, third);
}

void SetClothComponent(const pPed& ped, int component) {
    game::ped::ApplyOutfitItem(ped.handle, component);
    game::ped::RefreshPedOutfit(ped.handle);
}

void SetFaceFeature(const pPed& ped, int feature, float value) {
    game::ped::SetPedFaceFeature(ped.handle, feature, value);
    game::ped::RefreshPedOutfit(ped.handle);
}

void SetBodyType(const pPed& ped, int first, int second) {
    game::ped::SetBodyType(first, second);
    game::ped::RefreshPedOutfit(ped.handle);
}

void WalkStyle(const pPed& ped, const std::string& style) {
    game::ped::SetWalkStyle(ped.handle, style.c_str());
}

void MPWalkStyle(const pPed& ped, const std::string& style) {
    game::ped::SetMultiplayerWalkStyle(ped.handle, style.c_str());
}

} // namespace pedlib
