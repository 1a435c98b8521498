#include "host/ScriptPedStateNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::ped {

bool IsWalking(Handle ped) {
    return Invoke<bool>(0xDE4C184B2B9B071A, ped);
}

bool IsRunning(Handle ped) {
    return Invoke<bool>(0xC5286FFC176F28A2, ped);
}

bool IsStill(Handle ped) {
    return Invoke<bool>(0xAC29253EEF8F0180, ped);
}

bool IsFacingPed(Handle ped, Handle other, float angle) {
    return Invoke<bool>(0xD71649DB0A545AA3, ped, other, angle);
}

bool IsHuman(Handle ped) {
    return Invoke<bool>(0xB980061DA992779D, ped);
}

bool IsFleeing(Handle ped) {
    return Invoke<bool>(0xBBCCE00B381F8482, ped);
}

bool IsUsingAnyScenario(Handle ped) {
    return Invoke<bool>(0x57AB4A3080F85143, ped);
}

bool IsOnFoot(Handle ped) {
    return Invoke<bool>(0x01FEE67DB37F59B2, ped);
}

int SourceOfDeath(Handle ped) {
    return Invoke<int>(0x93C8B64DEB84728C, ped);
}

bool HasClearLineOfSight(Handle ped, Handle entity) {
    return Invoke<bool>(0xFCDFF7B72D23A1AC, ped, entity, 1);
}

bool IsModel(Handle ped, GameHash model) {
    return Invoke<bool>(0x796D90EFB19AA332, ped, model);
}

int BoneIndexByName(Handle ped, const char* bone) {
    return Invoke<int>(0xBACA8FE9C76C124E, ped, bone);
}

Vector3 BonePosition(Handle ped, int boneIndex) {
    return Invoke<Vector3>(0x82CFA50E34681CA5, ped, boneIndex);
}

void SetName(Handle ped, const char* name) {
    Invoke(0x4A48B6E03BABB4AC, ped, name);
}

void SetAccuracy(Handle ped, int accuracy) {
    Invoke(0x7AEFB85C1D49DEB6, ped, accuracy);
}

void SetCombatMovement(Handle ped, int mode) {
    Invoke(0x4D9CA1009AFBD057, ped, mode);
}

void SetHearingRange(Handle ped, float range) {
    Invoke(0x33A8F7F7D5F7F33C, ped, range);
}

void SetCombatAttribute(Handle ped, int attribute, bool value) {
    Invoke(0x9F7794730795E019, ped, attribute, value);
}

void SetUnknownOption(Handle ped, int first, int second, bool third) {
    Invoke(0xDF631E4BCE1B1FC4, ped, first, second, third);
}

void ApplyOutfitItem(Handle ped, GameHash item) {
    Invoke(0xD3A7B003ED343FD9, ped, item, 1, 0, 0);
}

void SetBodyType(int first, int second) {
    Invoke(0x1902C4CFCC5BE57C, first, second);
}

void SetWalkStyle(Handle ped, const char* style) {
    Invoke(0x89F5E7ADECCCB49C, ped, style);
}

void SetMultiplayerWalkStyle(Handle ped, const char* style) {
    Invoke(0xCB9401F918CB0F75, ped, style, 1, 0);
}

} // namespace game::ped
