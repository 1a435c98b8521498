#include "sim/natives/Natives.h"

namespace sim {

void RegisterAllNatives(NativeTable& table) {
    RegisterEntityNatives(table);
    RegisterEditingNatives(table);
    RegisterCameraNatives(table);
    RegisterHudNatives(table);
    RegisterPromptNatives(table);
    RegisterControlNatives(table);
    RegisterStreamingNatives(table);
    RegisterStringNatives(table);
    RegisterShapeTestNatives(table);
    RegisterPopulationNatives(table);
    RegisterScriptCameraNatives(table);
    RegisterScriptHudNatives(table);
    RegisterScriptEntityNatives(table);
    RegisterScriptPlayerNatives(table);
    RegisterScriptWorldNatives(table);
    RegisterDecoratorNatives(table);
    RegisterRestraintNatives(table);
    RegisterPickupNatives(table);
    RegisterLightNatives(table);
    RegisterPedLooksNatives(table);
    RegisterParticleEffectNatives(table);
    RegisterWeatherNatives(table);
    RegisterGroupNatives(table);
    RegisterAssetNatives(table);
    RegisterScriptSpawningNatives(table);
    RegisterScriptObjectNatives(table);
    RegisterWorldSetupNatives(table);
    RegisterPedMenuNatives(table);
    // Last: they answer some shared natives only where no area above does.
    RegisterScriptPedTaskNatives(table);
    RegisterScriptPedStateNatives(table);
}

} // namespace sim
