#pragma once
// Typed wrappers of the object and pickup natives the property menus and map
// loading call.
#include "host/Vector3.h"

namespace game::object {

void SetObjectTintIndex(Handle object, int tint);
void SetPickupLight(Handle pickup, bool lit);

} // namespace game::object
