#include "sim/natives/Natives.h"

namespace sim {

void RegisterAllNatives(NativeTable& table) {
    RegisterEntityNatives(table);
    RegisterCameraNatives(table);
    RegisterHudNatives(table);
    RegisterPromptNatives(table);
    RegisterControlNatives(table);
    RegisterStreamingNatives(table);
    RegisterStringNatives(table);
    RegisterShapeTestNatives(table);
    RegisterDecoratorNatives(table);
    RegisterRestraintNatives(table);
    RegisterPickupNatives(table);
    RegisterLightNatives(table);
    RegisterMapNatives(table);
    RegisterAssetNatives(table);
}

} // namespace sim
