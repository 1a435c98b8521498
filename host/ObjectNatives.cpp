#include "host/ObjectNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::object {

void SetObjectTintIndex(Handle object, int tint) {
    Invoke(0x971DA0055324D033, object, tint);
}

void SetPickupLight(Handle pickup, bool lit) {
    Invoke(0x7DFB49BCDB73089A, pickup, lit);
}

} // namespace game::object
