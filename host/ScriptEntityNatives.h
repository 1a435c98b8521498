#pragma once
// Typed wrappers of the entity, animation, rope and ped-flag natives that the
// script function library calls on handles the script holds.
#include "host/Vector3.h"

namespace game::entity {

bool EntityBelongsToScript(Handle entity);
bool PedIsDead(Handle ped);
bool EntityHasPhysics(Handle entity);
Vector3 EntityForwardVector(Handle entity);
float EntityHeightAboveGround(Handle entity);
void SetEntityAlphaLevel(Handle entity, int alpha);
int EntityAlphaLevel(Handle entity);
void SetEntityVisibility(Handle entity, bool visible);
// A fire of strength 100.0 on the entity.
void StartFireOnEntity(Handle entity);

// The animation goes before its dictionary.
void PlayEntityAnim(Handle entity, const char* animation, const char* dictionary, bool flag,
                    float value);
void StopEntityAnim(Handle entity, const char* first, const char* second);
bool EntityAnimFinished(Handle entity, const char* dictionary, const char* animation);

// A rope at (x, y, z) with no rotation; the other values as the caller gives
// them, among the fixed ones of the game's rope set-up.
int CreateRopeAt(float x, float y, float z, float length, int type, float maxLength,
                 float minLength, bool flag);
// Ties both entities to the rope at fixed offsets (bone 55120 on the second).
void AttachRopeToEntities(int rope, Handle first, Handle second);

// Writes the ped's last impact point into `*point`; leaves it as it was when
// the ped has none.
void GetPedLastImpactPoint(Handle ped, Vector3* point);
void SetPedConfigFlag(Handle ped, int flag, bool value);
bool GetPedConfigFlag(Handle ped, int flag);
void SetPedBlockingEvents(Handle ped, bool block);
void TaskCombatTarget(Handle ped, Handle target);

} // namespace game::entity
