/*
 * Gives scripts ways to create armed peds, vehicles and objects, to empty an area or the ped pool,
 * and to hold back ambient life. Both SpawnPed forms and both SpawnVehicle forms go through the
 * two helpers below, which hash the model name, load the model and then create; the contexts
 * differ in the flags passed or in what is done to the ped afterwards. Nothing created is recorded
 * here, so the caller has to keep the returned handle, and a model that does not load gives 0.
 */
#include "entities/library/SpawningFunctions.h"

#include "entities/ScriptSupport.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/PedNatives.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptPlayerNatives.h"
#include "host/ScriptSpawningNatives.h"
#include "host/ScriptThread.h"
#include "host/WorldNatives.h"
#include "platform/Hook.h"

#include <array>
#include <cstdint>

namespace scriptlib {
namespace {

constexpr int kWeaponAmmo = 100;
constexpr int kPedPoolSize = 1024;
constexpr int kCombatAttributeFightArmed = 46;

// Loads the model (no pause between checks, bounded) and creates the ped
// with the weapon given, stocked and drawn; 0 when the model is missing or
// did not load.
Handle CreateArmedPed(const std::string& model, const Vector3& at, const std::string& weapon) {
    const GameHash hash = game::world::HashString(model.c_str());
    // Any result but Loaded ends here, before the hash reaches a create call, so a missing model
    // and a slow one look the same to the script.
    if (LoadModel(hash, 0) != LoadResult::Loaded)
        return 0;
    const Handle ped = game::ped::CreatePedAt(hash, at.x, at.y, at.z, 1, 1, 1, 1);
    game::player::SetPedRandomOutfitVariation(ped);
    const GameHash weaponHash = game::world::HashString(weapon.c_str());
    // Given first, because the ammo count and the drawing below refer to this weapon by its hash.
    game::ped::GivePedWeapon(ped, weaponHash);
    game::spawning::SetPedWeaponAmmo(ped, weaponHash, kWeaponAmmo);
    game::ped::SetPedCurrentWeapon(ped, weaponHash);
    return ped;
}

Handle CreateVehicle(const std::string& model, const Vector3& at, float heading, int flags) {
    const GameHash hash = game::world::HashString(model.c_str());
    if (LoadModel(hash, 0) != LoadResult::Loaded)
        return 0;
    return game::world::CreateVehicleAt(hash, at.x, at.y, at.z, heading, flags, flags);
}

} // namespace

namespace ped {

int SpawnPed(std::string model, Vector3 position, std::string /*third*/, std::string weapon) {
    return CreateArmedPed(model, position, weapon);
}

int SpawnVehicle(std::string model, Vector3 position, float heading) {
    return CreateVehicle(model, position, heading, 1);
}

} // namespace ped

namespace object {

int SpawnPed(std::string model, Vector3 position, std::string /*third*/, std::string weapon) {
    const Handle ped = CreateArmedPed(model, position, weapon);
    // Without a ped, the settings and the combat task below would be applied to handle 0.
    if (ped == 0)
        return 0;
    game::entity::SetPedBlockingEvents(ped, true);
    game::spawning::SetPedSpawnSetting(ped, 0, 0);
    game::spawning::SetPedCombatAttributeFlag(ped, kCombatAttributeFightArmed, true);
    for (const char* style : {"Default_Nervous", "Default_Shocked", "TaskIntimidated_OnFoot"})
        game::spawning::RemovePedReactionStyle(ped, style);
    for (const char* style : {"Default_Brave", "Default_Angry"})
        game::spawning::AddPedReactionStyle(ped, style);
    // Comes last, so the settings and reaction styles are already in place when the fight starts.
    game::entity::TaskCombatTarget(ped, ScriptPedOfPlayer(ScriptLocalPlayerSecondForm()));
    return ped;
}

int SpawnVehicle(std::string model, Vector3 position, float heading) {
    return CreateVehicle(model, position, heading, 0);
}

} // namespace object

int SpawnObject(std::string model, bool collision, bool dynamic, Vector3 position,
                Vector3 /*rotation*/) {
    const GameHash hash = game::world::HashString(model.c_str());
    if (!RequestModelWaitOneFrame(hash)) {
        Logger::Write(Logger::Get(), Warning,
                      "[Chaiscript] Model dont exist hash:", static_cast<std::uint32_t>(hash));
        return 0;
    }
    const Handle object = game::entity::CreateObjectAt(hash, position.x, position.y, position.z);
    game::entity::SetEntityCollidable(object, true, collision);
    game::entity::SetEntityDynamic(object, dynamic);
    return object;
}

void ClearPedPool() {
    // A script clearing the streets must not take the player (nor the horse
    // under them) out of the game.
    const Handle player = ScriptPlayerPed();
    // Stays 0 when the player is on foot; the loop tests for that before comparing, so 0 is not
    // treated as a mount's handle.
    const Handle mount =
        game::spawning::PedIsOnMount(player) ? game::spawning::PedMount(player) : 0;
    std::array<int, kPedPoolSize> peds{};
    // Checked by hand because the next line calls worldGetAllPeds directly and not through a
    // game:: wrapper.
    native::RequireScriptThread("worldGetAllPeds");
    const int count = worldGetAllPeds(peds.data(), kPedPoolSize);
    // The second bound keeps the index inside the array whatever count comes back: a count of 3
    // visits 0 to 2, while 1500 would stop after 1023.
    for (int i = 0; i < count && i < kPedPoolSize; ++i) {
        Handle& ped = peds[static_cast<std::size_t>(i)];
        if (ped == player || (mount != 0 && ped == mount))
            continue;
        // The list is a snapshot, so a handle is checked again just before its ped is deleted.
        if (game::entity::EntityExists(ped))
            game::ped::DeletePedEntity(&ped);
    }
}

void ClearArea(Vector3 centre, float radius) {
    game::spawning::ClearAreaOfEverything(centre.x, centre.y, centre.z, radius);
}

void DisableAmbientPedsThisFrame() {
    // The zeros hold for one frame, so a script has to call this every frame to keep the streets
    // empty.
    game::spawning::SetAmbientPedDensityThisFrame(0);
    game::spawning::SetScenarioPedDensityThisFrame(0);
    game::spawning::SetAmbientAnimalDensityThisFrame(0);
    game::spawning::SetScenarioAnimalDensityThisFrame(0);
}

bool IsAnyPedNearPoint(Vector3 point, float radius) {
    return game::spawning::AnyPedNearPoint(point.x, point.y, point.z, radius);
}

float GetGroundZForCoord(Vector3 point) {
    // Stays 0.0 if the call writes nothing, so a caller cannot tell that from ground that really
    // lies at height 0.
    float ground = 0.0f;
    game::spawning::GroundZForCoord(point.x, point.y, point.z, &ground);
    return ground;
}

void TaskBoatGoTo(int ped, int boat, Vector3 target, float speed, int flags) {
    game::spawning::TaskBoatToCoord(ped, boat, target.x, target.y, target.z, speed, flags);
}

} // namespace scriptlib
