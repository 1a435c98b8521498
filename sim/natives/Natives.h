#pragma once
// The native handlers of the simulated game, one file per game concept. A new area:
// add sim/natives/<Area>.cpp with Register<Area>Natives, declare it here and
// call it from Registry.cpp.
#include "sim/NativeTable.h"

namespace sim {

void RegisterEntityNatives(NativeTable& table);
void RegisterUnmodelledNatives(NativeTable& table);
void RegisterCameraNatives(NativeTable& table);
void RegisterScreenEffectNatives(NativeTable& table);
void RegisterHudNatives(NativeTable& table);
void RegisterPromptNatives(NativeTable& table);
void RegisterControlNatives(NativeTable& table);
void RegisterStreamingNatives(NativeTable& table);
void RegisterStringNatives(NativeTable& table);
void RegisterShapeTestNatives(NativeTable& table);
void RegisterPopulationNatives(NativeTable& table);
void RegisterPlayerNatives(NativeTable& table);
void RegisterTimeOfDayNatives(NativeTable& table);
void RegisterWeatherNatives(NativeTable& table);
void RegisterCombatNatives(NativeTable& table);
void RegisterScenarioNatives(NativeTable& table);
void RegisterGameScriptNatives(NativeTable& table);
void RegisterDecoratorNatives(NativeTable& table);
void RegisterRestraintNatives(NativeTable& table);
void RegisterPickupNatives(NativeTable& table);
void RegisterLightNatives(NativeTable& table);
void RegisterPedLooksNatives(NativeTable& table);
void RegisterParticleEffectNatives(NativeTable& table);
void RegisterGroupNatives(NativeTable& table);
void RegisterAssetNatives(NativeTable& table);
void RegisterSpawningNatives(NativeTable& table);
void RegisterObjectNatives(NativeTable& table);
void RegisterDoorsAndImapsNatives(NativeTable& table);
void RegisterPedBodyNatives(NativeTable& table);
void RegisterPedTaskNatives(NativeTable& table);
void RegisterPedStateNatives(NativeTable& table);

void RegisterAllNatives(NativeTable& table);

} // namespace sim
