#pragma once
// Script functions on the local player: position and teleport, animations
// on the player's ped, the player's model, wanted level, money, health,
// aiming, cover, noise, firing and control. None takes the player: each finds
// the local player and its ped itself.
#include "host/Vector3.h"

#include <string>

namespace scriptlib {

Vector3 GetPlayerPosition();
void TeleportPlayer(float x, float y, float z);
// Logs a missing dictionary as a Warning and plays nothing.
void PlayPlayerAnimation(const std::string& dictionary, const std::string& animation, int value);
void StopPlayerAnimation(const std::string& dictionary, const std::string& animation);
// Gives the player the model and points the two script globals that name the
// player's model at it; puts them back when the ped did not take the model.
void SwitchPlayerModel(const std::string& modelName);

bool IsPlayerDead();
float GetPlayerHealth();
void SetPlayerCanBeHassledByGangs(bool value);
void SetPlayerWantedLevel(int level);
void ClearPlayerWantedLevel();
bool HasPlayerDamagedAtLeastOnePed();
void ClearPlayerHasDamagedAtLeastOnePed();
bool CanPlayerStartMission();

// 0 when the player aims at nothing.
int GetEntityPlayerIsFreeAimingAt();
// 0 whenever the game reports no target.
int GetPlayerTargetEntity();
bool IsPlayerTargettingEntity(int entity);
bool IsPlayerFreeAiming();
bool IsPlayerAimingAt(int entity);
bool IsPlayerOnFire();
float GetPlayerCurrentStealthNoise();
void PlayerNoiseMultiplier(float multiplier);
void PlayerCanUseCover(bool value);
void DisablePlayerFiring(bool value);
void SetPlayerControlActive(bool active);
void Unkown2();

} // namespace scriptlib
