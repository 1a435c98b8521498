#pragma once
// Typed wrappers of the ped natives: creation, outfit, tasks, weapons.
#include "host/Vector3.h"

Handle CreatePedAt(GameHash model, float x, float y, float z, int a, int b, int c, int d);
// Deletes through the address of the caller's handle variable.
void DeletePedEntity(Handle* ped);
void RefreshPedOutfit(Handle ped);
void TaskUseNearestScenario(Handle ped, float x, float y, float z);
void PausePedTasks(Handle ped, int milliseconds);
void StartPedWander(Handle ped);
void StartPedAnimation(Handle ped, const char* dictionary, const char* animation, int flag);
void StopPedAnimation(Handle ped, const char* dictionary, const char* animation);
float GetAnimCurrentTime(Handle ped, const char* dictionary, const char* animation);
void TaskScenarioInPlace(Handle ped, GameHash scenario);
void SetPedCurrentWeapon(Handle ped, GameHash weapon);
void GivePedWeapon(Handle ped, GameHash weapon);
void SetPedFaceFeature(Handle ped, int feature, float value);
