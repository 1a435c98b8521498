#include "host/MapNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::map {

std::string MapPlayerName() {
    const Handle player = Invoke<Handle>(0x47E385B0D957C8D4);
    const char* name = Invoke<const char*>(0x7124FD9AC0E01BA0, static_cast<float>(player));
    return name == nullptr ? std::string() : std::string(name);
}

std::int32_t GetEntityLodDistance(Handle entity) {
    return Invoke<std::int32_t>(0xDF240D0C2A948683, entity);
}

float GetPedFaceFeature(Handle ped, std::uint32_t feature) {
    return Invoke<float>(0xFD1BA1EEF7985BB8, ped, static_cast<std::int32_t>(feature));
}

Handle CreateMapObject(GameHash model, const Vector3& at, bool dynamic) {
    return Invoke<Handle>(0x509D5878EB39E842, model, at.x, at.y, at.z, 0, 0, dynamic, 0, 0);
}

void SetEntityLodDistance(Handle entity, std::int32_t distance) {
    Invoke(0x5FB407F0A7C877BF, entity, distance);
}

void RemoveBlip(Handle* blip) {
    Invoke(0xF2C3C9DA47AAA54A, blip);
}

void DeleteRope(std::int32_t* rope) {
    Invoke(0x52B4829281364649, rope);
}

Handle CreateMapPickup(GameHash pickup, GameHash model, const Vector3& at) {
    return Invoke<Handle>(0x673966A0C0FD7171, pickup, at.x, at.y, at.z, 0, 1, model, 1, 0, 0, 0);
}

void StopLoopedEffect(Handle effect, int flag) {
    Invoke(0x22970F3A088B133B, effect, flag);
}

void SettleMapVehicle(Handle vehicle) {
    Invoke(0x7263332501E07F52, vehicle, 0);
}

void SetPedScale(Handle ped, float scale) {
    Invoke(0x25ACFC650B65C538, ped, scale);
}

void ApplyOutfitPreset(Handle ped, int preset) {
    Invoke(0x77FF8D35EEC6BBC4, ped, preset, 0);
}

void SetPedHandcuffed(Handle ped) {
    SetPedHandcuffed(ped, true);
}

void SetPedHandcuffed(Handle ped, bool handcuffed) {
    Invoke(0xDF1AF8B5D56542FA, ped, handcuffed, 0);
}

void SetPedMoney(Handle ped, std::int32_t money) {
    Invoke(0xA9C8960E8684C1B5, ped, money);
}

void RemoveAllPedWeapons(Handle ped) {
    Invoke(0xF25DF915FA38C5F3, ped, 1, 1);
}

std::int32_t FindScenarioPoint(const Vector3& at, GameHash type) {
    return Invoke<std::int32_t>(0xF533D68FF970D190, at.x, at.y, at.z, type, 200.0f, 0, 0);
}

Vector3 ScenarioPointPosition(std::int32_t point) {
    return Invoke<Vector3>(0xA8452DD321607029, point, 1);
}

void ClearWeatherOverride() {
    Invoke(0x80A398F16FFE3CC3);
}

void CommitWeatherChange() {
    Invoke(0xD85DFE5C131E4AE9);
}

} // namespace game::map
