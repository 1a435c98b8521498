#include "host/DecoratorNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::decorator {

void DecorRegister(const char* name, int type) {
    Invoke(0x0B253D644E3C36B3, name, type);
}

void DecorSetBool(Handle entity, const char* name, bool value) {
    Invoke(0xFE26E4609B1C3772, entity, name, value);
}

void DecorSetFloat(Handle entity, const char* name, float value) {
    Invoke(0x238F8B0C1C7FE834, entity, name, value);
}

void DecorSetInt(Handle entity, const char* name, int value) {
    Invoke(0xE88F4D7F52A6090F, entity, name, value);
}

bool DecorGetBool(Handle entity, const char* name) {
    return Invoke<bool>(0xDEF3F1B071ABB197, entity, name);
}

int DecorGetInt(Handle entity, const char* name) {
    return Invoke<int>(0x44DB62727762FD9B, entity, name);
}

float DecorGetFloat(Handle entity, const char* name) {
    return Invoke<float>(0xE5FF70CD842CA9D4, entity, name);
}

bool DecorExistOn(Handle entity, const char* name) {
    return Invoke<bool>(0xD9D1CDBF3464DCDF, entity, name);
}

} // namespace game::decorator
