#pragma once
// Typed wrappers of the player and model natives that the script function
// library calls. Results read as the game gives them; nothing is cached.
#include "host/Vector3.h"

namespace game::player {

bool PlayerIsDead(int player);
float PlayerHealth(int player);
void SetPlayerHassledByGangs(int player, bool value);
// The third argument is always 1.
void SetPlayerWanted(int player, int level);
void ClearPlayerWanted(int player);
int PlayerMoneyBalance();
// The cash reason 752097756 goes with every increment.
bool IncrementPlayerCash(int amount);
bool DecrementPlayerCash(int amount);
bool PlayerHasDamagedAnyPed(int player);
void ClearPlayerHasDamagedAnyPed(int player);
bool PlayerCanStartMission(int player);
// Both write the entity into `*entity` when the game has one.
bool GetPlayerFreeAimEntity(int player, int* entity);
bool GetPlayerTarget(int player, int* entity);
bool PlayerIsTargetting(int player, int entity);
bool PlayerIsFreeAiming(int player);
bool PlayerIsAimingAt(int player, int entity);
bool PedIsOnFire(Handle ped);
float PlayerStealthNoise(int player);
void SetPlayerNoiseMultiplier(int player, float multiplier);
void SetPlayerCanUseCover(int player, bool value);
void SetPlayerFiringDisabled(int player, bool value);
void SetPlayerControl(int player, bool active);
void PlayerPedUnknownOperation(Handle ped);

// Changing the player's model: set it, then let the ped take it.
void SetPlayerModel(int player, GameHash model);
void SetPedRandomOutfitVariation(Handle ped);
void ApplyPedModelChange(Handle ped);

} // namespace game::player
