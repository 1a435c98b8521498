// What the editor's property menus change: an object's texture variation, a
// pickup's glow, a vehicle's driveability and dirt, and where the editor
// camera aims.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <cmath>

namespace sim {

void RegisterPropertyMenuNatives(NativeTable& t) {
    // (entity, variation)
    t.Set(0x971DA0055324D033, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->textureVariation = c.args.Int(1);
    });
    // (pickup, glow)
    t.Set(0x7DFB49BCDB73089A, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->glow = c.args.Bool(1);
    });
    // (vehicle, undriveable)
    t.Set(0x6E884BAB713A2A94, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->undriveable = c.args.Bool(1);
    });
    // (vehicle, dirt level)
    t.Set(0x758C3460EE915D0A, [](NativeContext& c) {
        if (Entity* e = c.host.world().Find(c.args.Int(0)))
            e->dirtLevel = c.args.Float(1);
    });
    // (camera, x, y, z): points the camera at the point: its rotation faces
    // it (heading 0 faces +y, 90 faces -x; pitch up is positive).
    t.Set(0x948B39341C3A40C2, [](NativeContext& c) {
        Camera* camera = c.host.cameras().Find(c.args.Int(0));
        if (camera == nullptr)
            return;
        const Vec3 to = c.args.Vector(1) - camera->position;
        const float flat = std::sqrt(to.x * to.x + to.y * to.y);
        constexpr float kDegrees = 180.0f / 3.14159265f;
        camera->rotation = {std::atan2(to.z, flat) * kDegrees, 0.0f,
                            std::atan2(-to.x, to.y) * kDegrees};
    });
}

} // namespace sim
