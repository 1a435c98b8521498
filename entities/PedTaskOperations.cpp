#include "entities/PedTaskOperations.h"

#include "entities/ScriptSupport.h"
#include "host/Log.h"
#include "host/PedNatives.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptPedStateNatives.h"
#include "host/ScriptPedTaskNatives.h"
#include "host/WorldNatives.h"

namespace pedlib {

void GoToPlayer(const pPed& ped) {
    game::ped::TaskFollowEntity(ped.handle, ScriptPlayerPed());
}

void GoStraightToPosition(const pPed& ped, Vector3 target) {
    game::ped::TaskGoStraightTo(ped.handle, target.x, target.y, target.z);
}

void GoToPosition(const pPed& ped, Vector3 target) {
    game::ped::TaskGoToCoord(ped.handle, target.x, target.y, target.z);
}

void GoToEntityWithOffset(const pPed& ped, int entity, Vector3 offset) {
    game::ped::TaskGoToEntityWithOffset(ped.handle, entity, offset.x, offset.y, offset.z);
}

void GoToCoordsNavMesh(const pPed& ped, Vector3 target, float f1, int i, float f2, bool b) {
    game::ped::TaskFollowNavMesh(ped.handle, target.x, target.y, target.z, f1, i, f2, b);
}

void FacePlayer(const pPed& ped) {
    game::ped::TaskTurnToFace(ped.handle, ScriptPlayerPed());
}

void LookAtPlayer(const pPed& ped) {
    game::ped::TaskLookAt(ped.handle, ScriptPlayerPed());
}

void HandsUp(const pPed& ped, int value) {
    game::ped::TaskHandsUp(ped.handle, value, ScriptPlayerPed());
}

void AimGunAtPlayer(const pPed& ped, int value) {
    game::ped::TaskAimGunAt(ped.handle, ScriptPlayerPed(), value);
}

void CombatPlayer(const pPed& ped) {
    game::entity::TaskCombatTarget(ped.handle, ScriptPlayerPed());
}

void ConfrontPlayer(const pPed& ped, int value) {
    game::ped::TaskConfront(ped.handle, ScriptPlayerPed(), value);
}

void AttackPed(const pPed& ped, int target) {
    game::entity::SetPedBlockingEvents(target, true);
    game::ped::PrepareForCombat(target);
    game::ped::SetCombatAttribute(target, 46, true);
    game::entity::TaskCombatTarget(ped.handle, target);
}

void LassoPlayer(const pPed& ped) {
    game::ped::TaskLasso(ped.handle, ScriptPlayerPed());
}

void StandStill(const pPed& ped, int value) {
    game::ped::TaskStandStill(ped.handle, value);
}

void TaskPause(const pPed& ped, int duration) {
    game::ped::PausePedTasks(ped.handle, duration);
}

void Jump(const pPed& ped) {
    game::ped::TaskJump(ped.handle);
}

void ClearAllTasks(const pPed& ped) {
    game::ped::ClearAllTasks(ped.handle);
}

void KeepTask(const pPed& ped) {
    game::ped::KeepTask(ped.handle);
}

void TaskWander(const pPed& ped) {
    game::ped::StartPedWander(ped.handle);
}

void TaskWanderSwim(const pPed& ped, float value) {
    game::ped::TaskWanderSwim(ped.handle, value);
}

void TaskLootEntity(const pPed& ped, int entity) {
    game::ped::TaskLootEntity(ped.handle, entity);
}

void PlayScenarioAtPlace(const pPed& ped, const std::string& scenario) {
    game::ped::TaskScenarioInPlace(ped.handle, game::world::HashString(scenario.c_str()));
}

void UseClosestScenario(const pPed& ped) {
    game::ped::TaskUseNearestScenario(ped.handle, ped.position.x, ped.position.y, ped.position.z);
}

void PlayAnimationOnScenario(const pPed& ped, const std::string& first, const std::string& second) {
    game::ped::PlayScenarioAnimation(ped.handle, first.c_str(), second.c_str());
}

int GetScenarioPointPedIsUsing(const pPed& ped) {
    if (!game::ped::IsUsingAnyScenario(ped.handle))
        return -1;
    return game::ped::ScenarioPointPedIsUsing(ped.handle);
}

void PlayAnimation(const pPed& ped, const std::string& dictionary, const std::string& animation,
                   int value) {
    switch (LoadAnimDict(dictionary)) {
    case LoadResult::Missing:
        Logger::Write(Logger::Get(), Warning, "The animation dict dont exist: ", dictionary);
        return;
    case LoadResult::TimedOut: // the loader has logged it
        return;
    case LoadResult::Loaded:
        break;
    }
    game::ped::StartPedAnimation(ped.handle, dictionary.c_str(), animation.c_str(), value);
}

void StopAnimation(const pPed& ped, const std::string& dictionary, const std::string& animation) {
    game::ped::StopPedAnimation(ped.handle, dictionary.c_str(), animation.c_str());
}

float GetCurrentAnimationTime(const pPed& ped, int, const std::string& dictionary,
                              const std::string& animation) {
    return game::ped::GetAnimCurrentTime(ped.handle, dictionary.c_str(), animation.c_str());
}

void PLayAmbientSpeech(const pPed& ped, const std::string& first, const std::string& second) {
    game::ped::SpeechBlock block{};
    block.slots[0] = reinterpret_cast<std::uint64_t>(first.c_str());
    block.slots[1] = reinterpret_cast<std::uint64_t>(second.c_str());
    block.slots[2] = 1;
    block.slots[3] = 1744022339; // 0x67F3AB43
    block.slots[4] = 0;
    block.slots[5] = 1;
    block.slots[6] = 1;
    block.slots[7] = 1;
    game::ped::PlayAmbientSpeech(ped.handle, &block);
}

void AttachObjectToPed(const pPed& ped, int object, int bone, float x, float y, float z, float rx,
                       float ry, float rz, bool b1, bool b2) {
    int boneIndex = game::ped::PedBoneIndex(ped.handle, bone);
    game::ped::AttachEntityToPedBone(object, ped.handle, boneIndex, Vector3(x, y, z),
                                     Vector3(rx, ry, rz), b1, b2);
}

void StartLoopedParticleEffectOnBone(const pPed& ped, const std::string& effect,
                                     const std::string& asset, int bone, float value) {
    game::ped::RequestParticleAsset(asset.c_str());
    game::ped::UseParticleAsset(asset.c_str());
    game::ped::StartLoopedEffectOnBone(effect.c_str(), ped.handle, bone, value);
}

void BloodFountain(const pPed& ped) {
    game::ped::BloodFountain(ped.handle);
}

} // namespace pedlib
