/*
 * Sends the settings of spawned peds, area and population requests, and vehicle commands to the
 * game, one native for each function. No handle, coordinate or range is checked and nothing is
 * remembered, so repeating a per-frame setting is up to the caller.
 */
#include "host/ScriptSpawningNatives.h"

#include "host/NativeInvoke.h"

namespace game::spawning {

using native::Invoke;

void SetPedWeaponAmmo(Handle ped, GameHash weapon, int ammo) {
    Invoke(0x14E56BC5B5DB6A19, ped, weapon, ammo);
}

// Uses the same native hash as game::ped::PrepareForCombat; with `a` and `b` both 0 the two make
// the identical call.
void SetPedSpawnSetting(Handle ped, int a, int b) {
    Invoke(0x70A2D1137C8ED7C9, ped, a, b);
}

void SetPedCombatAttributeFlag(Handle ped, int attribute, bool enabled) {
    Invoke(0x9F7794730795E019, ped, attribute, enabled);
}

void RemovePedReactionStyle(Handle ped, const char* style) {
    Invoke(0xFC3BAB1801A8255A, ped, style);
}

void AddPedReactionStyle(Handle ped, const char* style) {
    Invoke(0x5C3C55EAAD19915F, ped, style);
}

bool PedIsOnMount(Handle ped) {
    return Invoke<bool>(0x460BC76A0E10655E, ped);
}

// Ask PedIsOnMount first; this function does not make that check itself.
Handle PedMount(Handle ped) {
    return Invoke<Handle>(0xE7E11B8DCBED1058, ped);
}

void ClearAreaOfEverything(float x, float y, float z, float radius) {
    Invoke(0x3B882A96EA77D5B1, x, y, z, radius, 0);
}

// Holds for the current frame only, as do the three density setters after it, so a lasting change
// means calling them again each frame.
void SetAmbientPedDensityThisFrame(int value) {
    Invoke(0x7A556143A1C03898, value);
}

void SetScenarioPedDensityThisFrame(int value) {
    Invoke(0x606374EBFC27B133, value);
}

void SetAmbientAnimalDensityThisFrame(int value) {
    Invoke(0xFEDFA97638D61D4A, value);
}

void SetScenarioAnimalDensityThisFrame(int value) {
    Invoke(0x1F91D44490E1EA0C, value);
}

bool AnyPedNearPoint(float x, float y, float z, float radius) {
    return Invoke<bool>(0x083961498679DC9F, x, y, z, radius);
}

// Use `*groundZ` only after true. The search goes downwards, so `z` should start above the
// expected ground.
bool GroundZForCoord(float x, float y, float z, float* groundZ) {
    return Invoke<bool>(0x24FA4267BB8D2431, x, y, z, groundZ, 0);
}

void SetPedIntoVehicle(Handle ped, Handle vehicle, int seat) {
    Invoke(0xF75B0D629E1C063D, ped, vehicle, seat);
}

// The native takes two zeros between the boat and the target, and another between the target and
// the speed; `flags` is the tenth of twelve arguments.
void TaskBoatToCoord(Handle ped, Handle boat, float x, float y, float z, float speed, int flags) {
    Invoke(0x15C86013127CE63F, ped, boat, 0, 0, x, y, z, 0, speed, flags, 0, 0);
}

void StartVehicleHorn(Handle vehicle, int value) {
    Invoke(0xB4E3BFC39CA16057, vehicle, value, 0, 0);
}

void SetVehicleSpeedForward(Handle vehicle, float speed) {
    Invoke(0xF9F92AF49F12F6E7, vehicle, speed);
}

void SetBoatAnchored(Handle boat, bool anchored) {
    Invoke(0xAEAB044F05B92659, boat, anchored);
}

} // namespace game::spawning
