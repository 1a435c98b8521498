#pragma once
// Typed wrappers of the natives that give a ped tasks, play scenarios and
// animations on it, make it speak, attach things to it and start effects on
// it. The fixed values of each call are part of the wrapper.
#include "host/Vector3.h"

#include <cstdint>

namespace game::ped {

// Follows the target without end.
void TaskFollowEntity(Handle ped, Handle target);
void TaskGoStraightTo(Handle ped, float x, float y, float z);
void TaskGoToCoord(Handle ped, float x, float y, float z);
void TaskGoToEntityWithOffset(Handle ped, Handle entity, float x, float y, float z);
void TaskFollowNavMesh(Handle ped, float x, float y, float z, float speed, int timeout,
                       float radius, bool flag);
void TaskTurnToFace(Handle ped, Handle target);
void TaskLookAt(Handle ped, Handle target);
void TaskHandsUp(Handle ped, int value, Handle target);
void TaskAimGunAt(Handle ped, Handle target, int value);
void TaskConfront(Handle ped, Handle target, int value);
void TaskLasso(Handle ped, Handle target);
void TaskStandStill(Handle ped, int value);
void TaskJump(Handle ped);
void ClearAllTasks(Handle ped);
void KeepTask(Handle ped);
void TaskWanderSwim(Handle ped, float value);
void TaskLootEntity(Handle ped, Handle entity);
void PlayScenarioAnimation(Handle ped, const char* first, const char* second);
int ScenarioPointPedIsUsing(Handle ped);
// The combat set-up the game applies to a ped before it fights.
void PrepareForCombat(Handle ped);

// The ambient speech parameter block: eight 8-byte slots.
struct SpeechBlock {
    std::uint64_t slots[8];
};
void PlayAmbientSpeech(Handle ped, SpeechBlock* block);

int PedBoneIndex(Handle ped, int bone);
void AttachEntityToPedBone(Handle entity, Handle ped, int boneIndex, Vector3 offset,
                           Vector3 rotation, bool first, bool second);

void RequestParticleAsset(const char* asset);
void UseParticleAsset(const char* asset);
Handle StartLoopedEffectOnBone(const char* effect, Handle ped, int bone, float scale);
void BloodFountain(Handle ped);

} // namespace game::ped
