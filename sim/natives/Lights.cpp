// Lights drawn for one frame, and the geometry natives they need.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <cmath>

namespace sim {

void RegisterLightNatives(NativeTable& t) {
    // (x, y, z, r, g, b, range, intensity)
    t.Set(0xD2D9E04C0DF927F4, [](NativeContext& c) {
        LightDraw d;
        d.frame = c.host.Frame();
        d.position = c.args.Vector(0);
        d.red = c.args.Int(3);
        d.green = c.args.Int(4);
        d.blue = c.args.Int(5);
        d.range = c.args.Float(6);
        d.intensity = c.args.Float(7);
        c.host.lightDraws().draws.push_back(d);
    });
    // Distance between two points: (x1, y1, z1, x2, y2, z2, use z).
    t.Set(0x0BE7F4E3CDBAFB28, [](NativeContext& c) {
        Vec3 d = c.args.Vector(0) - c.args.Vector(3);
        if (!c.args.Bool(6))
            d.z = 0.0f;
        c.result.SetFloat(Length(d));
    });
    // A point at an offset from an entity, turned by its heading.
    t.Set(0x1899F328B0E12848, [](NativeContext& c) {
        const Entity* e = c.host.world().Find(c.args.Int(0));
        if (e == nullptr)
            return;
        Vec3 o = c.args.Vector(1);
        float h = e->rotation.z * 3.14159265f / 180.0f;
        Vec3 turned{o.x * std::cos(h) - o.y * std::sin(h), o.x * std::sin(h) + o.y * std::cos(h),
                    o.z};
        c.result.SetVector(e->position + turned);
    });
    // The level-of-detail distance of an entity.
    t.Set(0xDF240D0C2A948683, [](NativeContext& c) {
        if (const Entity* e = c.host.world().Find(c.args.Int(0)))
            c.result.SetInt(e->lodDistance);
    });
}

} // namespace sim
