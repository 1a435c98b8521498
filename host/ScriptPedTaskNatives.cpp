/*
 * Each function sends one native, chosen by its 64-bit hash, through native::Invoke, and fills the
 * argument positions its signature leaves out with fixed values. Nothing is stored or checked
 * here, so handles, strings and pointers go on just as the caller gave them. Only the calls that
 * name a return type to Invoke hand a result back. Effects on a ped take several calls in order:
 * request the particle asset, select it, then start the looped effect by name.
 */
#include "host/ScriptPedTaskNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::ped {

void TaskFollowEntity(Handle ped, Handle target) {
    Invoke(0x6A071245EB0D1882, ped, target, -1, 1.0f, 100.0f, 1073741824.0f, 0);
}

void TaskGoStraightTo(Handle ped, float x, float y, float z) {
    Invoke(0xD76B57B44F1E6F8B, ped, x, y, z, 100.0f, -1, 0, 0, 0);
}

void TaskGoToCoord(Handle ped, float x, float y, float z) {
    Invoke(0x5BC448CB78FA3E88, ped, x, y, z, 100.0f, -1, 0, 0, 0.0f);
}

void TaskGoToEntityWithOffset(Handle ped, Handle entity, float x, float y, float z) {
    Invoke(0xE39B4FF4FDEBDE27, ped, entity, 0, x, y, z, -1);
}

// The caller chooses the fifth to eighth arguments here; TaskGoStraightTo and TaskGoToCoord fix
// those positions at 100.0f, -1, 0 and 0.
void TaskFollowNavMesh(Handle ped, float x, float y, float z, float speed, int timeout,
                       float radius, bool flag) {
    Invoke(0x15D3A79D4E44B913, ped, x, y, z, speed, timeout, radius, flag, 0);
}

void TaskTurnToFace(Handle ped, Handle target) {
    Invoke(0x5AD23D40115353AC, ped, target, -1, 0.0f, 0.0f, 0.0f);
}

void TaskLookAt(Handle ped, Handle target) {
    Invoke(0x69F4BE8C8CC4796C, ped, target, -1, 2048, 3, 0);
}

// The value goes before the target, the reverse of TaskAimGunAt and TaskConfront.
void TaskHandsUp(Handle ped, int value, Handle target) {
    Invoke(0xF2EAB31979A7F910, ped, value, target, 0, 0);
}

void TaskAimGunAt(Handle ped, Handle target, int value) {
    Invoke(0x9B53BB6E8943AF53, ped, target, value, 0, 0);
}

void TaskConfront(Handle ped, Handle target, int value) {
    Invoke(0x3A2A2071DF5CC569, ped, target, value);
}

void TaskLasso(Handle ped, Handle target) {
    Invoke(0xC716EB2BD16370A3, ped, target);
}

void TaskStandStill(Handle ped, int value) {
    Invoke(0x919BE13EED931959, ped, value);
}

void TaskJump(Handle ped) {
    Invoke(0x0AE4086104E067B1, ped, 0);
}

void ClearAllTasks(Handle ped) {
    Invoke(0xAAA34F8A7CB32098, ped, 1, 1);
}

// Passes 1 every time, so this wrapper offers no way to switch the setting off again.
void KeepTask(Handle ped) {
    Invoke(0x971D38760FBC02EF, ped, 1);
}

void TaskWanderSwim(Handle ped, float value) {
    Invoke(0x527EA3DB8BC7F03B, ped, value);
}

void TaskLootEntity(Handle ped, Handle entity) {
    Invoke(0x48FAE038401A2888, ped, entity);
}

void PlayScenarioAnimation(Handle ped, const char* first, const char* second) {
    Invoke(0x748040460F8DF5DC, ped, first, second);
}

int ScenarioPointPedIsUsing(Handle ped) {
    return Invoke<int>(0xDF7993356F52359A, ped, 0);
}

void PrepareForCombat(Handle ped) {
    Invoke(0x70A2D1137C8ED7C9, ped, 0, 0);
}

// The native gets the address of the block, so it must point to a complete 64-byte SpeechBlock
// that stays alive through the call.
void PlayAmbientSpeech(Handle ped, SpeechBlock* block) {
    Invoke(0x8E04FEDD28D42462, ped, block);
}

int PedBoneIndex(Handle ped, int bone) {
    return Invoke<int>(0x3F428D08BE5AAE31, ped, bone);
}

// The entity being attached comes first and the ped second. `boneIndex` is an index such as
// PedBoneIndex returns, not the bone number given to that function. The two vectors are spread
// into six floats, which puts `first` at position 12 and `second` at position 15 of 17.
void AttachEntityToPedBone(Handle entity, Handle ped, int boneIndex, Vector3 offset,
                           Vector3 rotation, bool first, bool second) {
    Invoke(0x6B9BBD38AB0796DF, entity, ped, boneIndex, offset.x, offset.y, offset.z, rotation.x,
           rotation.y, rotation.z, 0, 0, first, 1, 0, second, 0, 0);
}

void RequestParticleAsset(const char* asset) {
    Invoke(0xF2B2353BBC0D4E8F, asset);
}

void UseParticleAsset(const char* asset) {
    Invoke(0xA10DB07FC234DD12, asset);
}

Handle StartLoopedEffectOnBone(const char* effect, Handle ped, int bone, float scale) {
    return Invoke<Handle>(0xE689C1B1432BB8AF, effect, ped, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, bone,
                          scale, 0, 0, 0);
}

void BloodFountain(Handle ped) {
    Invoke(0xFFD54D9FE71B966A, ped, 2, 14411, 0, 0.1f, 0.0f, 0.0f, 3.0f, -1.0f, 1.0f);
}

} // namespace game::ped
