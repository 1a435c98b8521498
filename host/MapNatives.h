#pragma once
// Typed wrappers of the natives that saving and loading maps call beyond
// the other host/*Natives.h.
#include "host/ScriptHudNatives.h"
#include "host/ScriptWorldNatives.h"
#include "host/Vector3.h"

#include <cstdint>
#include <string>

namespace game::map {

// --- saving ------------------------------------------------------------------
// The local player's name (0x7124FD9AC0E01BA0 of the player id, which is
// pushed as a float); empty when the game gives none.
std::string MapPlayerName();
std::int32_t GetEntityLodDistance(Handle entity);
float GetPedFaceFeature(Handle ped, std::uint32_t feature);

// --- loading: objects, pickups, effects, vehicles --------------------------------
// (model, x, y, z, 0, 0, dynamic, 0, 0)
Handle CreateMapObject(GameHash model, const Vector3& at, bool dynamic);
void SetEntityLodDistance(Handle entity, std::int32_t distance);
// Through the address of the caller's variable, which the game sets to 0.
void RemoveBlip(Handle* blip);       // 0xF2C3C9DA47AAA54A
void DeleteRope(std::int32_t* rope); // 0x52B4829281364649
// (pickup, x, y, z, 0, 1, model, 1, 0, 0, 0)
Handle CreateMapPickup(GameHash pickup, GameHash model, const Vector3& at);
void StopLoopedEffect(Handle effect, int flag); // 0x22970F3A088B133B
void SettleMapVehicle(Handle vehicle);          // 0x7263332501E07F52 (vehicle, 0)

// --- loading: peds -----------------------------------------------------------------
void SetPedScale(Handle ped, float scale);          // 0x25ACFC650B65C538
void ApplyOutfitPreset(Handle ped, int preset);     // 0x77FF8D35EEC6BBC4 (ped, preset, 0)
void SetPedHandcuffed(Handle ped);                  // 0xDF1AF8B5D56542FA (ped, 1, 0)
void SetPedHandcuffed(Handle ped, bool handcuffed); // (ped, handcuffed, 0)
void SetPedMoney(Handle ped, std::int32_t money);   // 0xA9C8960E8684C1B5
void RemoveAllPedWeapons(Handle ped);               // 0xF25DF915FA38C5F3 (ped, 1, 1)
// A scenario point of the type near a position (0xF533D68FF970D190 with a
// radius of 200) and where it stands (0xA8452DD321607029).
std::int32_t FindScenarioPoint(const Vector3& at, GameHash type);
Vector3 ScenarioPointPosition(std::int32_t point);

// --- loading: world --------------------------------------------------------------
void ClearWeatherOverride(); // 0x80A398F16FFE3CC3
void CommitWeatherChange();  // 0xD85DFE5C131E4AE9

} // namespace game::map
