#include "files/MapNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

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

void SetEntityVisible(Handle entity, bool visible) {
    Invoke(0x1794B4FCC84D812F, entity, visible);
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

void RequestParticleAsset(const char* asset) {
    Invoke(0xF2B2353BBC0D4E8F, asset);
}

void UseParticleAsset(const char* asset) {
    Invoke(0xA10DB07FC234DD12, asset);
}

void StopLoopedEffect(Handle effect, int flag) {
    Invoke(0x22970F3A088B133B, effect, flag);
}

void SettleMapVehicle(Handle vehicle) {
    Invoke(0x7263332501E07F52, vehicle, 0);
}

void SetPedPersistent(Handle ped) {
    Invoke(0x283978A15512B2FE, ped, 1);
}

void SetPedScale(Handle ped, float scale) {
    Invoke(0x25ACFC650B65C538, ped, scale);
}

void ApplyOutfitPreset(Handle ped, int preset) {
    Invoke(0x77FF8D35EEC6BBC4, ped, preset, 0);
}

void ApplyOutfitItem(Handle ped, GameHash item) {
    Invoke(0xD3A7B003ED343FD9, ped, item, 1, 0, 0);
}

void SetPedHandcuffed(Handle ped) {
    Invoke(0xDF1AF8B5D56542FA, ped, 1, 0);
}

void SetPedMoney(Handle ped, std::int32_t money) {
    Invoke(0xA9C8960E8684C1B5, ped, money);
}

void RemoveAllPedWeapons(Handle ped) {
    Invoke(0xF25DF915FA38C5F3, ped, 1, 1);
}

void SetPedAmmo(Handle ped, GameHash weapon) {
    Invoke(0x14E56BC5B5DB6A19, ped, weapon, 100);
}

void ClearPedConfigFlag130(Handle ped) {
    Invoke(0x1913FE4CBF41C463, ped, 130, 0);
}

std::int32_t FindScenarioPoint(const Vector3& at, GameHash type) {
    return Invoke<std::int32_t>(0xF533D68FF970D190, at.x, at.y, at.z, type, 200.0f, 0, 0);
}

Vector3 ScenarioPointPosition(std::int32_t point) {
    return Invoke<Vector3>(0xA8452DD321607029, point, 1);
}

void TaskFightPed(Handle ped, Handle target) {
    Invoke(0xF166E48407BAC484, ped, target, 0, 0);
}

bool IsMissionEntity(Handle ped) {
    return Invoke<bool>(0x138190F64DB4BBD1, ped);
}

void ClearWeatherOverride() {
    Invoke(0x80A398F16FFE3CC3);
}

void CommitWeatherChange() {
    Invoke(0xD85DFE5C131E4AE9);
}
