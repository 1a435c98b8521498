#pragma once
// Typed wrappers of the ped natives: creation, outfit, tasks, weapons.
#include "host/Vector3.h"

namespace game::ped {

Handle CreatePedAt(GameHash model, float x, float y, float z, int a, int b, int c, int d);
// Deletes through the address of the caller's handle variable.
void DeletePedEntity(Handle* ped);
void RefreshPedOutfit(Handle ped);
void TaskUseNearestScenario(Handle ped, float x, float y, float z);
void PausePedTasks(Handle ped, int milliseconds);
void StartPedWander(Handle ped);
void StartPedAnimation(Handle ped, const char* dictionary, const char* animation, int flag);
void StopPedAnimation(Handle ped, const char* dictionary, const char* animation);
float GetAnimCurrentTime(Handle ped, const char* dictionary, const char* animation);
void TaskScenarioInPlace(Handle ped, GameHash scenario);
void SetPedCurrentWeapon(Handle ped, GameHash weapon);
void GivePedWeapon(Handle ped, GameHash weapon);
void SetPedFaceFeature(Handle ped, int feature, float value);

// The general form of RefreshPedOutfit: the first and last of its five
// flags chosen, the three between them set.
void UpdatePedVariation(Handle ped, bool firstFlag, bool lastFlag);
// 0xAAB86462966168CE, which the natives database leaves unnamed; scripts
// call it on a new ped before its outfit is refreshed.
void SettlePedOutfit(Handle ped, bool settled);
// (ped, item, immediately, multiplayer item, 0)
void ApplyShopItemToPed(Handle ped, GameHash item, bool immediately, bool multiplayerItem);
void RemoveTagFromMetaPed(Handle ped, GameHash component, int flag);
int GetMetaPedType(Handle ped);
bool IsMetaPedUsingComponent(Handle ped, GameHash component);
bool HasPedEmotionalPresetLoaded(Handle ped, const char* preset);
void SetPedCanUseAutoConversationLookat(Handle ped, bool canLook);

// --- health, damage and clean-up --------------------------------------------------
// The two flags are the ones the natives database leaves unnamed.
void ClearPedTasksImmediately(Handle ped, bool firstFlag, bool secondFlag);
void ClearPedSecondaryTask(Handle ped);
void ClearPedDecorations(Handle ped);
void ResurrectPed(Handle ped);
void ReviveInjuredPed(Handle ped);
void SetPedDamaged(Handle ped, bool damaged);
void ClearPedBloodDamage(Handle ped);
void ClearPedBloodDamageByZone(Handle ped, int zone);
void ClearPedDamageDecalByZone(Handle ped, int zone, const char* decal);
void ClearPedLastDamageBone(Handle ped);
void ClearPedWetness(Handle ped);
std::int32_t GetPedMaxHealth(Handle ped);
void SetPedMaxHealth(Handle ped, std::int32_t health);
// (ped, 0, 0)
void StopAnimPlayback(Handle ped);
// (ped, 1, 1)
void RemovePedFromMount(Handle ped);
std::int32_t GetPedMoney(Handle ped);

// --- state the edit-ped menu toggles ------------------------------------------------
void SetPedIsDrunk(Handle ped, bool drunk);
void SetPedGravity(Handle ped, bool gravity);
void SetPedDropsWeaponsWhenDead(Handle ped, bool drops);
// A named value on the ped's blackboard for the time given (-1: for good).
void SetPedBlackboardHash(Handle ped, const char* name, const char* value, int milliseconds);
void SetEnableBoundAnkles(Handle ped, bool bound);
// The model hash goes as the caller gives it.
void SetPedModelIsSuppressed(GameHash model, bool suppressed);

// --- weapons -------------------------------------------------------------------------
// (ped, weapon, 0, 0)
bool HasPedGotWeapon(Handle ped, GameHash weapon);
// Drawn into the hand, with the weapon's group and the game's usual
// condition values (0.5, 1.0).
void GiveWeaponToPed(Handle ped, GameHash weapon, int ammo, GameHash group);
GameHash GetWeapontypeGroup(GameHash weapon);
void SetPedCurrentWeaponVisible(Handle ped, bool visible);

} // namespace game::ped
