#pragma once
// Typed wrappers of the entity and player natives.
#include "host/Vector3.h"

namespace game::entity {

Handle GetPlayerPedHandle();
Vector3 GetEntityPosition(Handle entity, int flagA, int flagB);
float GetEntityHeading(Handle entity);
float QueryEntityAtCoords(Handle entity, float x, float y, float z);
GameHash GetEntityModel(Handle entity);
Vector3 GetEntityRotation(Handle entity);
bool EntityExists(Handle entity);
bool IsEntityPed(Handle entity);
bool IsEntityVehicle(Handle entity);
// Deletes through the address of the caller's handle variable.
void DeleteGameEntity(Handle* entity);
void FreezeEntity(Handle entity, bool frozen);
int SetEntityScriptOwned(Handle entity, int a, int b);
int SetEntityCollidable(Handle entity, bool collision, bool keepPhysics);
void SetEntityPosition(Handle entity, float x, float y, float z, int a, int b, int c);
void SetEntityDynamic(Handle entity, bool dynamic);
void SetEntityHeading(Handle entity, float heading);
// (entity, health, 0)
void SetEntityHealth(Handle entity, int health);
void SetEntityRotation(Handle entity, float x, float y, float z);
// The closest object of the model within the radius of the point.
Handle GetClosestObjectOfModel(float x, float y, float z, float radius, GameHash model);
Handle CreateObjectAt(GameHash model, float x, float y, float z);

void SetEntityHasGravity(Handle entity, bool hasGravity);
// (entity, 0)
std::int32_t GetEntityMaxHealth(Handle entity);
Vector3 GetOffsetFromEntityInWorldCoords(Handle entity, float offsetX, float offsetY,
                                         float offsetZ);
void SetEntityShouldFreezeWaitingOnCollision(Handle entity, bool freeze);
bool IsEntityVisible(Handle entity);
bool GetEntityCollisionDisabled(Handle entity);
// Both entities on the rope at the game's usual offsets, by bone ids.
void AttachEntitiesToRope(std::int32_t rope, Handle first, Handle second, float length,
                          int firstBone, int secondBone);

} // namespace game::entity
