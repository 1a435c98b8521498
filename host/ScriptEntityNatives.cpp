#include "host/ScriptEntityNatives.h"

#include "host/NativeInvoke.h"

namespace game::entity {

using native::Invoke;

bool EntityBelongsToScript(Handle entity) {
    return Invoke<bool>(0x138190F64DB4BBD1, entity);
}

bool PedIsDead(Handle ped) {
    return Invoke<bool>(0x3317DEDB88C95038, ped, 0);
}

bool EntityHasPhysics(Handle entity) {
    return Invoke<bool>(0xA512B3F1B2A0B51C, entity);
}

Vector3 EntityForwardVector(Handle entity) {
    return Invoke<Vector3>(0x2412D9C05BB09B97, entity);
}

float EntityHeightAboveGround(Handle entity) {
    return Invoke<float>(0x0D3B5BAEA08F63E9, entity);
}

void SetEntityAlphaLevel(Handle entity, int alpha) {
    Invoke(0x0DF7692B1D9E7BA7, entity, alpha, 0);
}

int EntityAlphaLevel(Handle entity) {
    return Invoke<int>(0x1BB501624FAF2BEA, entity);
}

void SetEntityVisibility(Handle entity, bool visible) {
    Invoke(0x1794B4FCC84D812F, entity, visible);
}

void StartFireOnEntity(Handle entity) {
    Invoke(0xC4DC7418A44D6822, entity, 100.0f, 0, 4);
}

void PlayEntityAnim(Handle entity, const char* animation, const char* dictionary, bool flag,
                    float value) {
    Invoke(0xDC6D22FAB76D4874, entity, animation, dictionary, 0, flag, 0, 0, value, 0);
}

void StopEntityAnim(Handle entity, const char* first, const char* second) {
    Invoke(0x786591D986DE9159, entity, first, second, 0);
}

bool EntityAnimFinished(Handle entity, const char* dictionary, const char* animation) {
    return Invoke<bool>(0xAEB40615337EF1E3, entity, dictionary, animation, 0);
}

int CreateRopeAt(float x, float y, float z, float length, int type, float maxLength,
                 float minLength, bool flag) {
    return Invoke<int>(0xE832D760399EB220, x, y, z, 0, 0, 0, length, type, maxLength, minLength,
                       0.3f, 0, 1, flag, 1.25f, 1, 0, 1);
}

void AttachRopeToEntities(int rope, Handle first, Handle second) {
    Invoke(0x3D95EC8B6D940AC3, rope, first, second, 0.3f, 0.0f, 0.1f, 0.3f, 0.0f, -0.1f, 1.5f, 0, 0,
           0, 0, 0, 55120, -1, 0, 0, 1, 1);
}

void GetPedLastImpactPoint(Handle ped, Vector3* point) {
    Invoke(0x6C4D0409BA1A2BC2, ped, point);
}

void SetPedConfigFlag(Handle ped, int flag, bool value) {
    Invoke(0x1913FE4CBF41C463, ped, flag, value);
}

bool GetPedConfigFlag(Handle ped, int flag) {
    return Invoke<bool>(0x7EE53118C892B513, ped, flag, 0);
}

void SetPedBlockingEvents(Handle ped, bool block) {
    Invoke(0x9F8AA94D6D97DBF4, ped, block);
}

void TaskCombatTarget(Handle ped, Handle target) {
    Invoke(0xF166E48407BAC484, ped, target, 0, 0);
}

} // namespace game::entity
