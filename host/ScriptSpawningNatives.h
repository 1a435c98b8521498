#pragma once
// Typed wrappers of the natives that entity scripts use to set up the peds
// they spawn, to clear areas and to drive vehicles and boats.
#include "host/Vector3.h"

namespace game::spawning {

// Ammunition of one weapon.
void SetPedWeaponAmmo(Handle ped, GameHash weapon, int ammo);
// The spawn set-up's (ped, 0, 0) call.
void SetPedSpawnSetting(Handle ped, int a, int b);
void SetPedCombatAttributeFlag(Handle ped, int attribute, bool enabled);
// Reaction styles taken from and given to a ped by name.
void RemovePedReactionStyle(Handle ped, const char* style);
void AddPedReactionStyle(Handle ped, const char* style);

// Whether the ped rides a mount, and the mount.
bool PedIsOnMount(Handle ped);
Handle PedMount(Handle ped);

// The last argument is always 0.
void ClearAreaOfEverything(float x, float y, float z, float radius);
// The four ambient population switches of one frame.
void SetAmbientPedDensityThisFrame(int value);
void SetScenarioPedDensityThisFrame(int value);
void SetAmbientAnimalDensityThisFrame(int value);
void SetScenarioAnimalDensityThisFrame(int value);
bool AnyPedNearPoint(float x, float y, float z, float radius);
// Writes the ground height below the point into `*z`; whether there is ground.
bool GroundZForCoord(float x, float y, float z, float* groundZ);

void SetPedIntoVehicle(Handle ped, Handle vehicle, int seat);
// Drives the boat to the target at the speed, with the flags.
void TaskBoatToCoord(Handle ped, Handle boat, float x, float y, float z, float speed, int flags);
void StartVehicleHorn(Handle vehicle, int value);
void SetVehicleSpeedForward(Handle vehicle, float speed);
void SetBoatAnchored(Handle boat, bool anchored);

} // namespace game::spawning
