// Pickups and the blips of entities.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

namespace sim {

void RegisterPickupNatives(NativeTable& t) {
    // (pickup hash, x, y, z, 0, flags, model, 1, 0, 0, 0): the pickup is
    // placed whether or not its model has loaded.
    t.Set(0x673966A0C0FD7171, [](NativeContext& c) {
        std::int32_t handle =
            c.host.world().CreateEntity(EntityKind::Pickup, c.args.UInt(6), c.args.Vector(1));
        c.result.SetInt(handle);
    });
    // A blip for an entity: (style, entity); the new blip.
    t.Set(0x23F74C2FDA6E7C61, [](NativeContext& c) {
        // No blip for an entity that does not exist.
        if (c.host.world().Find(c.args.Int(1)) == nullptr)
            return;
        std::int32_t handle = c.host.world().NewHandle();
        c.host.blips().blips[handle] = Blip{c.args.UInt(0), c.args.Int(1)};
        c.result.SetInt(handle);
    });
    // Removes a blip through the address of the caller's blip variable.
    t.Set(0xF2C3C9DA47AAA54A, [](NativeContext& c) {
        auto* blip = c.args.Pointer<std::int32_t>(0);
        if (blip != nullptr && c.host.blips().blips.erase(*blip) > 0)
            *blip = 0;
    });
}

} // namespace sim
