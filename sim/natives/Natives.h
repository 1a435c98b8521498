#pragma once
// The native handlers of the simulated game, one file per area. A new area:
// add sim/natives/<Area>.cpp with Register<Area>Natives, declare it here and
// call it from Registry.cpp.
#include "sim/NativeTable.h"

namespace sim {

void RegisterEntityNatives(NativeTable& table);
void RegisterEditingNatives(NativeTable& table);
void RegisterCameraNatives(NativeTable& table);
void RegisterHudNatives(NativeTable& table);
void RegisterPromptNatives(NativeTable& table);
void RegisterControlNatives(NativeTable& table);
void RegisterStreamingNatives(NativeTable& table);
void RegisterStringNatives(NativeTable& table);
void RegisterShapeTestNatives(NativeTable& table);
void RegisterPopulationNatives(NativeTable& table);
void RegisterScriptCameraNatives(NativeTable& table);
void RegisterScriptHudNatives(NativeTable& table);
void RegisterScriptEntityNatives(NativeTable& table);
void RegisterScriptPlayerNatives(NativeTable& table);
void RegisterScriptWorldNatives(NativeTable& table);
void RegisterDecoratorNatives(NativeTable& table);
void RegisterRestraintNatives(NativeTable& table);
void RegisterPickupNatives(NativeTable& table);
void RegisterLightNatives(NativeTable& table);
void RegisterPedLooksNatives(NativeTable& table);
void RegisterParticleEffectNatives(NativeTable& table);
void RegisterWeatherNatives(NativeTable& table);
void RegisterGroupNatives(NativeTable& table);
void RegisterAssetNatives(NativeTable& table);
void RegisterScriptSpawningNatives(NativeTable& table);
void RegisterScriptObjectNatives(NativeTable& table);
void RegisterScriptPedTaskNatives(NativeTable& table);
void RegisterScriptPedStateNatives(NativeTable& table);
void RegisterPedMenuNatives(NativeTable& table);

void RegisterWorldSetupNatives(NativeTable& table);

void RegisterAllNatives(NativeTable& table);

} // namespace sim
