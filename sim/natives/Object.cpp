// Objects: contact with another entity, water and air, attaching another
// entity to one, forces and its direction vectors.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <cmath>
#include <numbers>

namespace sim {

void RegisterObjectNatives(NativeTable& t) {
    // Touching: the two spheres overlap.
    t.Set(0x9A2304A64C3C8423, [](NativeContext& c) {
        const Entity* a = c.host.world().Find(c.args.Int(0));
        const Entity* b = c.host.world().Find(c.args.Int(1));
        c.result.SetBool(a != nullptr && b != nullptr &&
                         Length(a->position - b->position) <= a->radius + b->radius);
    });
    t.Set(0xDDE5C125AC446723, [](NativeContext& c) {
        const Entity* e = c.host.world().Find(c.args.Int(0));
        c.result.SetBool(e != nullptr && e->setup.inWater);
    });
    // In the air: its sphere clear of the ground.
    t.Set(0x886E37EC497200B6, [](NativeContext& c) {
        const Entity* e = c.host.world().Find(c.args.Int(0));
        c.result.SetBool(e != nullptr && e->position.z - e->radius > c.host.world().groundZ);
    });
    t.Set(0x6B9BBD38AB0796DF, [](NativeContext& c) {
        Entity* child = c.host.world().Find(c.args.Int(0));
        const Entity* parent = c.host.world().Find(c.args.Int(1));
        if (child == nullptr || parent == nullptr)
            return;
        child->setup.attachedTo = parent->handle;
        child->setup.attachOffset = c.args.Vector(3);
        child->setup.attachRotation = c.args.Vector(6);
        child->position = parent->position + child->setup.attachOffset;
    });
    t.Set(0x31DA7CEC5334DB37, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->setup.forces.push_back({true, c.args.Int(1), c.args.Vector(2), {}});
    });
    t.Set(0xF15E8F5D333F09C4, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->setup.forces.push_back({false, c.args.Int(1), c.args.Vector(2), c.args.Vector(5)});
    });
    // Right, forward, up and position from the heading (degrees, about z).
    t.Set(0x3A9B1120AF13FBF2, [](NativeContext& c) {
        const Entity* e = c.host.world().Find(c.args.Int(0));
        if (e == nullptr)
            return;
        const float h = e->rotation.z * std::numbers::pi_v<float> / 180.0f;
        WriteVectorOut(c.args.Pointer<void>(1), {std::cos(h), std::sin(h), 0.0f});
        WriteVectorOut(c.args.Pointer<void>(2), {-std::sin(h), std::cos(h), 0.0f});
        WriteVectorOut(c.args.Pointer<void>(3), {0.0f, 0.0f, 1.0f});
        WriteVectorOut(c.args.Pointer<void>(4), e->position);
    });
}

} // namespace sim
