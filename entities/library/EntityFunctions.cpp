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
    if (!game::entity::EntityBelongsToScript(ped))
        game::entity::SetEntityScriptOwned(ped, 1, 1);
    Handle variable = ped;
    game::ped::DeletePedEntity(&variable);
}

void DeleteVehicle(int vehicle) {
    if (!game::entity::IsEntityVehicle(vehicle))
        return;
    if (!game::entity::EntityBelongsToScript(vehicle))
        game::entity::SetEntityScriptOwned(vehicle, 1, 1);
    Handle variable = vehicle;
    game::world::DeleteVehicleEntity(&variable);
}

void SetEntityCollision(int handle, bool first, bool second) {
    game::entity::SetEntityCollidable(handle, first, second);
}

void PlayEntityAnimation(int handle, bool flag, const std::string& dictionary,
                         const std::string& animation, float value) {
    if (LoadAnimDict(dictionary) != LoadResult::Loaded)
        return;
    game::entity::PlayEntityAnim(handle, animation.c_str(), dictionary.c_str(), flag, value);
}

void StopEntityAnimation(int handle, const std::string& first, const std::string& second) {
    game::entity::StopEntityAnim(handle, first.c_str(), second.c_str());
}

bool IsAnimationFinished(int /*handle*/, const std::string& dictionary,
                         const std::string& animation) {
    // Scripts written against this library rely on it testing the player.
    return game::entity::EntityAnimFinished(game::entity::GetPlayerPedHandle(), dictionary.c_str(),
                                            animation.c_str());
}

float GetCurrentAnimationTime(int handle, const std::string& dictionary,
                              const std::string& animation) {
    return game::ped::GetAnimCurrentTime(handle, dictionary.c_str(), animation.c_str());
}

Vector3 GetLastImpactPoint(int ped) {
    Vector3 point(0.0f, 0.0f, 0.0f);
    game::entity::GetPedLastImpactPoint(ped, &point);
    return point;
}

void SetPedCombatPlayer(int ped) {
    game::entity::TaskCombatTarget(ped, ScriptPlayerPed());
}

} // namespace scriptlib
