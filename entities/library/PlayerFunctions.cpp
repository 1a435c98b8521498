#include "entities/library/PlayerFunctions.h"

#include "entities/library/LibrarySupportWorld.h"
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

// The hook's block of a global, or nullptr with an Error line when the hook
// has none to give.
std::uint64_t* ModelGlobal(int index) {
    std::uint64_t* block = getGlobalPtr(index);
    if (block == nullptr)
        Logger::Write(Logger::Get(), Error, "[Chaiscript] Script global not available: ",
                      static_cast<std::int32_t>(index));
    return block;
}

} // namespace

Vector3 GetPlayerPosition() {
    return GetEntityPosition(support::PlayerPed(), 0, 0);
}

void TeleportPlayer(float x, float y, float z) {
    SetEntityPosition(support::PlayerPed(), x, y, z, 1, 1, 1);
}

void PlayPlayerAnimation(const std::string& dictionary, const std::string& animation, int value) {
    if (!AnimDictExists(dictionary.c_str())) {
        Logger::Write(Logger::Get(), Warning,
                      "[Chaiscript] The animation dict dont exist: ", dictionary);
        return;
    }
    if (!support::LoadAnimDictionary(dictionary))
        return;
    StartPedAnimation(GetPlayerPedHandle(), dictionary.c_str(), animation.c_str(), value);
}

void StopPlayerAnimation(const std::string& dictionary, const std::string& animation) {
    StopPedAnimation(GetPlayerPedHandle(), dictionary.c_str(), animation.c_str());
}

void SwitchPlayerModel(const std::string& modelName) {
    const char* name = modelName.c_str();
    if (!ModelIsKnown(HashString(name)) || !ModelIsValid(HashString(name)))
        return;
    RequestModelLoad(HashString(name));
    if (!support::WaitUntilLoaded([&] { return ModelHasLoaded(HashString(name)); },
                                  kModelCheckStepMs)) {
        support::LogWaitTimeout("model " +
                                std::to_string(static_cast<std::uint32_t>(HashString(name))));
        return;
    }
    SetPlayerModel(LocalPlayerId(), HashString(name));

    // Both globals or neither: one pointed at the new model and the other
    // not would leave the game's own scripts disagreeing about the player.
    std::uint64_t* blockA = ModelGlobal(kModelGlobalA);
    std::uint64_t* blockB = ModelGlobal(kModelGlobalB);
    const bool haveGlobals = blockA != nullptr && blockB != nullptr;
    std::uint64_t earlierA = 0;
    std::uint64_t earlierB = 0;
    if (haveGlobals) {
        earlierA = blockA[kModelSlotA];
        earlierB = blockB[kModelSlotB];
        const std::uint64_t widened = static_cast<std::uint32_t>(HashString(name));
        blockA[kModelSlotA] = widened;
        blockB[kModelSlotB] = widened;
    }

    const Handle ped = support::PlayerPed();
    SetPedRandomOutfitVariation(ped);
    if (GetEntityModel(ped) != HashString(name) && haveGlobals) {
        blockA[kModelSlotA] = earlierA;
        blockB[kModelSlotB] = earlierB;
    }
    ApplyPedModelChange(support::PlayerPed());
}

int GetPlayerPed() {
    return support::PlayerPed();
}

bool IsPlayerDead() {
    return PlayerIsDead(LocalPlayerId());
}

float GetPlayerHealth() {
    return PlayerHealth(LocalPlayerId());
}

void SetPlayerCanBeHassledByGangs(bool value) {
    SetPlayerHassledByGangs(LocalPlayerIdSecondForm(), value);
}

void SetPlayerWantedLevel(int level) {
    SetPlayerWanted(LocalPlayerIdSecondForm(), level);
}

void ClearPlayerWantedLevel() {
    ClearPlayerWanted(LocalPlayerId());
}

int GetPlayerMoneyBalance() {
    return PlayerMoneyBalance();
}

bool AddCash(int amount) {
    return IncrementPlayerCash(amount);
}

bool DecreaseCash(int amount) {
    return DecrementPlayerCash(amount);
}

bool HasPlayerDamagedAtLeastOnePed() {
    return PlayerHasDamagedAnyPed(LocalPlayerIdSecondForm());
}

void ClearPlayerHasDamagedAtLeastOnePed() {
    ClearPlayerHasDamagedAnyPed(LocalPlayerIdSecondForm());
}

bool CanPlayerStartMission() {
    return PlayerCanStartMission(LocalPlayerId());
}

int GetEntityPlayerIsFreeAimingAt() {
    int entity = 0;
    GetPlayerFreeAimEntity(LocalPlayerId(), &entity);
    return entity;
}

int GetPlayerTargetEntity() {
    int entity = 0;
    return GetPlayerTarget(LocalPlayerId(), &entity) ? entity : 0;
}

bool IsPlayerTargettingEntity(int entity) {
    return PlayerIsTargetting(LocalPlayerId(), entity);
}

bool IsPlayerFreeAiming() {
    return PlayerIsFreeAiming(LocalPlayerId());
}

bool IsPlayerAimingAt(int entity) {
    return PlayerIsAimingAt(LocalPlayerId(), entity);
}

bool IsPlayerOnFire() {
    return PedIsOnFire(GetPlayerPedHandle());
}

float GetPlayerCurrentStealthNoise() {
    return PlayerStealthNoise(LocalPlayerId());
}

void PlayerNoiseMultiplier(float multiplier) {
    SetPlayerNoiseMultiplier(LocalPlayerId(), multiplier);
}

void PlayerCanUseCover(bool value) {
    SetPlayerCanUseCover(LocalPlayerId(), value);
}

void DisablePlayerFiring(bool value) {
    SetPlayerFiringDisabled(LocalPlayerId(), value);
}

void SetPlayerControlActive(bool active) {
    SetPlayerControl(LocalPlayerId(), active);
}

void Unkown2() {
    PlayerPedUnknownOperation(support::PlayerPed());
}

} // namespace scriptlib
