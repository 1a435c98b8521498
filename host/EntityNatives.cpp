#include "host/EntityNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::entity {

Handle GetPlayerPedHandle() {
    return Invoke<Handle>(0x096275889B8E0EE0);
}

Vector3 GetEntityPosition(Handle entity, int flagA, int flagB) {
    return Invoke<Vector3>(0xA86D5F069399F44D, entity, flagA, flagB);
}

float GetEntityHeading(Handle entity) {
    return Invoke<float>(0xC230DD956E2F5507, entity);
}

float QueryEntityAtCoords(Handle entity, float x, float y, float z) {
    return Invoke<float>(0x296DEBC84474B375, entity, x, y, z, 1, 0);
}

GameHash GetEntityModel(Handle entity) {
    return Invoke<GameHash>(0xDA76A9F39210D365, entity);
}

Vector3 GetEntityRotation(Handle entity) {
    return Invoke<Vector3>(0xE09CAF86C32CB48F, entity, 0);
}

bool EntityExists(Handle entity) {
    return Invoke<bool>(0x27CFF3E5A286D3DF, entity);
}

bool IsEntityPed(Handle entity) {
    return Invoke<bool>(0xCF8176912DDA4EA5, entity);
}

bool IsEntityVehicle(Handle entity) {
    return Invoke<bool>(0xC3D96AF45FCCEC4C, entity);
}

void DeleteGameEntity(Handle* entity) {
    Invoke(0x4CD38C78BD19A497, entity);
}

void FreezeEntity(Handle entity, bool frozen) {
    Invoke(0x7D9EFB7AD6B19754, entity, frozen);
}

int SetEntityScriptOwned(Handle entity, int a, int b) {
    return Invoke<int>(0xDC19C288082E586E, entity, a, b);
}

int SetEntityCollidable(Handle entity, bool collision, bool keepPhysics) {
    return Invoke<int>(0xF66F820909453B8C, entity, collision, keepPhysics);
}

void SetEntityPosition(Handle entity, float x, float y, float z, int a, int b, int c) {
    Invoke(0x06843DA7060A026B, entity, x, y, z, a, b, c, 0);
}

void SetEntityDynamic(Handle entity, bool dynamic) {
    Invoke(0xFBFC4473F66CE344, entity, dynamic);
}

void SetEntityHeading(Handle entity, float heading) {
    Invoke(0xCF2B9C0645C4651B, entity, heading);
}

void SetEntityHealth(Handle entity, int health) {
    Invoke(0xAC2767ED8BDFAB15, entity, health, 0);
}

void SetEntityRotation(Handle entity, float x, float y, float z) {
    Invoke(0x9CC8314DFEDE441E, entity, x, y, z, 0, 0);
}

Handle GetClosestObjectOfModel(float x, float y, float z, float radius, GameHash model) {
    return Invoke<Handle>(0xE143FA2249364369, x, y, z, radius, model, 0, 0, 0);
}

Handle CreateObjectAt(GameHash model, float x, float y, float z) {
    return Invoke<Handle>(0x509D5878EB39E842, model, x, y, z, 0, 0, 1, 0, 0);
}

void SetEntityHasGravity(Handle entity, bool hasGravity) {
    Invoke(0x0CEDB728A1083FA7, entity, hasGravity);
}

std::int32_t GetEntityMaxHealth(Handle entity) {
    return Invoke<std::int32_t>(0x15D757606D170C3C, entity, 0);
}

Vector3 GetOffsetFromEntityInWorldCoords(Handle entity, float offsetX, float offsetY,
                                         float offsetZ) {
    return Invoke<Vector3>(0x1899F328B0E12848, entity, offsetX, offsetY, offsetZ);
}

void SetEntityShouldFreezeWaitingOnCollision(Handle entity, bool freeze) {
    Invoke(0x740CB4F3F602C9F4, entity, freeze);
}

bool IsEntityVisible(Handle entity) {
    return Invoke<bool>(0xFFC96ECB7FA404CA, entity);
}

bool GetEntityCollisionDisabled(Handle entity) {
    return Invoke<bool>(0xAA2FADD30F45A9DA, entity);
}

void AttachEntitiesToRope(std::int32_t rope, Handle first, Handle second, float length,
                          int firstBone, int secondBone) {
    Invoke(0x3D95EC8B6D940AC3, rope, first, second, 0.3f, 0.0f, 0.1f, 0.3f, 0.0f, -0.1f, length, 0,
           0, 0, 0, 0, firstBone, secondBone, 0, 0, 1, 1);
}

} // namespace game::entity
