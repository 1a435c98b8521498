#pragma once
// Typed wrappers of the entity and player natives.
#include "host/Vector3.h"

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
void ApplyPlayerOption(int player, int value);
void SetEntityRotation(Handle entity, float x, float y, float z);
Handle GetClosestObjectOfModel(float x, float y, float z, GameHash model);
Handle CreateObjectAt(GameHash model, float x, float y, float z);
