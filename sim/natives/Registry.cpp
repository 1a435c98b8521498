#include "sim/natives/Natives.h"

namespace sim {

void RegisterAllNatives(NativeTable& table) {
    RegisterEntityNatives(table);
    RegisterUnmodelledNatives(table);
    RegisterCameraNatives(table);
    RegisterScreenEffectNatives(table);
    RegisterHudNatives(table);
    RegisterPromptNatives(table);
    RegisterControlNatives(table);
    RegisterStreamingNatives(table);
    RegisterStringNatives(table);
    RegisterShapeTestNatives(table);
    RegisterPopulationNatives(table);
    RegisterPlayerNatives(table);
    RegisterTimeOfDayNatives(table);
    RegisterWeatherNatives(table);
    RegisterCombatNatives(table);
    RegisterScenarioNatives(table);
    RegisterGameScriptNatives(table);
    RegisterDecoratorNatives(table);
    RegisterRestraintNatives(table);
    RegisterPickupNatives(table);
    RegisterLightNatives(table);
    RegisterPedLooksNatives(table);
    RegisterParticleEffectNatives(table);
    RegisterGroupNatives(table);
    RegisterAssetNatives(table);
    RegisterSpawningNatives(table);
    RegisterObjectNatives(table);
    RegisterDoorsAndImapsNatives(table);
    RegisterPedBodyNatives(table);
    // Last: they answer some shared natives only where no area above does.
    RegisterPedTaskNatives(table);
    RegisterPedStateNatives(table);
}

} // namespace sim
