#include "entities/library/PlayerFunctions.h"

#include "entities/ScriptSupport.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/PedNatives.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptPlayerNatives.h"
#include "host/WorldNatives.h"
#include "platform/Hook.h"

#include <cstdint>
#include <string>

namespace scriptlib {
namespace {

// The two script globals that name the player's model: global 40 slot 39 and
// global 1935630 slot 2 (a slot is 8 bytes).
constexpr int kModelGlobalA = 40;
constexpr int kModelSlotA = 39;
constexpr int kModelGlobalB = 1935630;
constexpr int kModelSlotB = 2;
constexpr std::uint32_t kModelCheckStepMs = 500;

// The slot of a global, or nullptr with an Error line when the hook has no
// block to give.
std::uint64_t* ModelGlobal(int index, int slot) {
    std::uint64_t* at = ScriptGlobalSlot(index, slot);
    if (at == nullptr)
        Logger::Write(Logger::Get(), Error, "[Chaiscript] Script global not available: ",
                      static_cast<std::int32_t>(index));
    return at;
}

} // namespace

Vector3 GetPlayerPosition() {
    return game::entity::GetEntityPosition(ScriptPlayerPed(), 0, 0);
}

void TeleportPlayer(float x, float y, float z) {
    game::entity::SetEntityPosition(ScriptPlayerPed(), x, y, z, 1, 1, 1);
}

void PlayPlayerAnimation(const std::string& dictionary, const std::string& animation, int value) {
    const LoadResult loaded = LoadAnimDict(dictionary);
    if (loaded == LoadResult::Missing)
        Logger::Write(Logger::Get(), Warning,
                      "[Chaiscript] The animation dict dont exist: ", dictionary);
    if (loaded != LoadResult::Loaded)
        return;
    game::ped::StartPedAnimation(game::entity::GetPlayerPedHandle(), dictionary.c_str(),
                                 animation.c_str(), value);
}

void StopPlayerAnimation(const std::string& dictionary, const std::string& animation) {
    game::ped::StopPedAnimation(game::entity::GetPlayerPedHandle(), dictionary.c_str(),
                                animation.c_str());
}

void SwitchPlayerModel(const std::string& modelName) {
    const char* name = modelName.c_str();
    if (LoadModel(game::world::HashString(name), kModelCheckStepMs) != LoadResult::Loaded)
        return;
    game::player::SetPlayerModel(ScriptLocalPlayer(), game::world::HashString(name));

    // Both globals or neither: one pointed at the new model and the other
    // not would leave the game's own scripts disagreeing about the player.
    std::uint64_t* slotA = ModelGlobal(kModelGlobalA, kModelSlotA);
    std::uint64_t* slotB = ModelGlobal(kModelGlobalB, kModelSlotB);
    const bool haveGlobals = slotA != nullptr && slotB != nullptr;
    std::uint64_t earlierA = 0;
    std::uint64_t earlierB = 0;
    if (haveGlobals) {
        earlierA = *slotA;
        earlierB = *slotB;
        const std::uint64_t widened = static_cast<std::uint32_t>(game::world::HashString(name));
        *slotA = widened;
        *slotB = widened;
    }

    const Handle ped = ScriptPlayerPed();
    game::player::SetPedRandomOutfitVariation(ped);
    if (game::entity::GetEntityModel(ped) != game::world::HashString(name) && haveGlobals) {
        *slotA = earlierA;
        *slotB = earlierB;
    }
    game::player::ApplyPedModelChange(ScriptPlayerPed());
}

bool IsPlayerDead() {
    return game::player::PlayerIsDead(ScriptLocalPlayer());
}

float GetPlayerHealth() {
    return game::player::PlayerHealth(ScriptLocalPlayer());
}

void SetPlayerCanBeHassledByGangs(bool value) {
    game::player::SetPlayerHassledByGangs(ScriptLocalPlayerSecondForm(), value);
}

void SetPlayerWantedLevel(int level) {
    game::player::SetPlayerWanted(ScriptLocalPlayerSecondForm(), level);
}

void ClearPlayerWantedLevel() {
    game::player::ClearPlayerWanted(ScriptLocalPlayer());
}

bool HasPlayerDamagedAtLeastOnePed() {
    return game::player::PlayerHasDamagedAnyPed(ScriptLocalPlayerSecondForm());
}

void ClearPlayerHasDamagedAtLeastOnePed() {
    game::player::ClearPlayerHasDamagedAnyPed(ScriptLocalPlayerSecondForm());
}

bool CanPlayerStartMission() {
    return game::player::PlayerCanStartMission(ScriptLocalPlayer());
}

int GetEntityPlayerIsFreeAimingAt() {
    int entity = 0;
    game::player::GetPlayerFreeAimEntity(ScriptLocalPlayer(), &entity);
    return entity;
}

int GetPlayerTargetEntity() {
    int entity = 0;
    return game::player::GetPlayerTarget(ScriptLocalPlayer(), &entity) ? entity : 0;
}

bool IsPlayerTargettingEntity(int entity) {
    return game::player::PlayerIsTargetting(ScriptLocalPlayer(), entity);
}

bool IsPlayerFreeAiming() {
    return game::player::PlayerIsFreeAiming(ScriptLocalPlayer());
}

bool IsPlayerAimingAt(int entity) {
    return game::player::PlayerIsAimingAt(ScriptLocalPlayer(), entity);
}

bool IsPlayerOnFire() {
    return game::player::PedIsOnFire(game::entity::GetPlayerPedHandle());
}

float GetPlayerCurrentStealthNoise() {
    return game::player::PlayerStealthNoise(ScriptLocalPlayer());
}

void PlayerNoiseMultiplier(float multiplier) {
    game::player::SetPlayerNoiseMultiplier(ScriptLocalPlayer(), multiplier);
}

void PlayerCanUseCover(bool value) {
    game::player::SetPlayerCanUseCover(ScriptLocalPlayer(), value);
}

void DisablePlayerFiring(bool value) {
    game::player::SetPlayerFiringDisabled(ScriptLocalPlayer(), value);
}

void SetPlayerControlActive(bool active) {
    game::player::SetPlayerControl(ScriptLocalPlayer(), active);
}

void Unkown2() {
    game::player::PlayerPedUnknownOperation(ScriptPlayerPed());
}

} // namespace scriptlib
