#pragma once
// The script's own ped, its tasks: going somewhere, following, facing,
// looking at, aiming at, fighting or lassoing the player, wandering, waiting
// and scenarios; its animations and speech; objects attached to it and
// effects started on it. Each acts on the ped's game handle and has the
// signature scripts call it by (the ped first, in member form "Ped.Jump()").
// "The player's ped" is the ped of the local player.
#include "entities/pPed.h"
#include "host/Vector3.h"

#include <string>

namespace pedlib {

void GoToPlayer(const pPed& ped);
void GoStraightToPosition(const pPed& ped, Vector3 target);
void GoToPosition(const pPed& ped, Vector3 target);
void GoToEntityWithOffset(const pPed& ped, int entity, Vector3 offset);
void GoToCoordsNavMesh(const pPed& ped, Vector3 target, float f1, int i, float f2, bool b);
void FacePlayer(const pPed& ped);
void LookAtPlayer(const pPed& ped);
void HandsUp(const pPed& ped, int value);
void AimGunAtPlayer(const pPed& ped, int value);
void CombatPlayer(const pPed& ped);
void ConfrontPlayer(const pPed& ped, int value);
// Readies the target (no temporary events, combat set-up, attribute 46) and
// sets the script's ped on it.
void AttackPed(const pPed& ped, int target);
// Bound as both LassoPlayer and TaskLassoPed.
void LassoPlayer(const pPed& ped);
void StandStill(const pPed& ped, int value);
void TaskPause(const pPed& ped, int duration);
void Jump(const pPed& ped);
void ClearAllTasks(const pPed& ped);
void KeepTask(const pPed& ped);
void TaskWander(const pPed& ped);
void TaskWanderSwim(const pPed& ped, float value);
void TaskLootEntity(const pPed& ped, int entity);

void PlayScenarioAtPlace(const pPed& ped, const std::string& scenario);
// Searches around where the ped was placed (the record's position), not
// where it stands now.
void UseClosestScenario(const pPed& ped);
void PlayAnimationOnScenario(const pPed& ped, const std::string& first, const std::string& second);
// The scenario point the ped uses, or -1 while it uses none.
int GetScenarioPointPedIsUsing(const pPed& ped);

// Loads the dictionary (bounded wait) and plays the animation; a dictionary
// the game does not have is logged and nothing plays.
void PlayAnimation(const pPed& ped, const std::string& dictionary, const std::string& animation,
                   int value);
void StopAnimation(const pPed& ped, const std::string& dictionary, const std::string& animation);
// The int argument is not used.
float GetCurrentAnimationTime(const pPed& ped, int ignored, const std::string& dictionary,
                              const std::string& animation);

void PLayAmbientSpeech(const pPed& ped, const std::string& first, const std::string& second);
void AttachObjectToPed(const pPed& ped, int object, int bone, float x, float y, float z, float rx,
                       float ry, float rz, bool b1, bool b2);
// Requests and selects the particle asset without waiting for it: an asset
// not loaded yet gives no effect on this call.
void StartLoopedParticleEffectOnBone(const pPed& ped, const std::string& effect,
                                     const std::string& asset, int bone, float value);
void BloodFountain(const pPed& ped);

} // namespace pedlib
