#include "host/PedNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

Handle CreatePedAt(GameHash model, float x, float y, float z, int a, int b, int c, int d) {
    return Invoke<Handle>(0xD49F9B0955C367DE, model, x, y, z, 0.0f, a, b, c, d);
}

void DeletePedEntity(Handle* ped) {
    Invoke(0xCC0EF140F99365C5, ped);
}

void RefreshPedOutfit(Handle ped) {
    Invoke(0xCC8CA3E88256E58F, ped, 1, 1, 1, 1, 1);
}

void TaskUseNearestScenario(Handle ped, float x, float y, float z) {
    Invoke(0x322BFDEA666E2B0E, ped, x, y, z, 150.0f, -1, 0, 0, 0, 0);
}

void PausePedTasks(Handle ped, int milliseconds) {
    Invoke(0xE73A266DB0CA9042, ped, milliseconds);
}

void StartPedWander(Handle ped) {
    Invoke(0xBB9CE077274F6A1B, ped, 40000.0f, 0);
}

void StartPedAnimation(Handle ped, const char* dictionary, const char* animation, int flag) {
    Invoke(0xEA47FE3719165B94, ped, dictionary, animation, 8.0f, 1.0f, flag, 0, 0, 0, 0, 0, 0, 0);
}

void StopPedAnimation(Handle ped, const char* dictionary, const char* animation) {
    Invoke(0x97FF36A1D40EA00A, ped, dictionary, animation, 0.0f);
}

float GetAnimCurrentTime(Handle ped, const char* dictionary, const char* animation) {
    return Invoke<float>(0x627520389E288A73, ped, dictionary, animation);
}

void TaskScenarioInPlace(Handle ped, GameHash scenario) {
    Invoke(0x524B54361229154F, ped, scenario, -1, 1, 1, 1.0f, 0);
}

void SetPedCurrentWeapon(Handle ped, GameHash weapon) {
    Invoke(0xADF692B254977C0C, ped, weapon, 1, 0, 0, 0);
}

void GivePedWeapon(Handle ped, GameHash weapon) {
    Invoke(0xB282DC6EBD803C75, ped, weapon, 100, 1, 752097756);
}

void SetPedFaceFeature(Handle ped, int feature, float value) {
    Invoke(0x5653AB26C82938CF, ped, feature, value);
}
