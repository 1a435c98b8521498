#pragma once
// Typed wrappers of the decorator natives: named values kept on an entity.
#include "host/Vector3.h"

namespace game::decorator {

// Type: 1 float, 2 bool, 3 int.
void DecorRegister(const char* name, int type);
void DecorSetBool(Handle entity, const char* name, bool value);
void DecorSetFloat(Handle entity, const char* name, float value);
void DecorSetInt(Handle entity, const char* name, int value);
bool DecorGetBool(Handle entity, const char* name);
int DecorGetInt(Handle entity, const char* name);
float DecorGetFloat(Handle entity, const char* name);
bool DecorExistOn(Handle entity, const char* name);

} // namespace game::decorator
