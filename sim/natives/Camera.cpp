// Scripted cameras and the gameplay camera.
#include "sim/Host.h"
#include "sim/natives/Natives.h"

#include <cmath>

namespace sim {
namespace {
Camera* Target(NativeContext& c) {
    return c.host.cameras().Find(c.args.Int(0));
}
} // namespace

void RegisterCameraNatives(NativeTable& t) {
    // Create (type hash, active) -> camera.
    t.Set(0x57CDF879EA466C46, [](NativeContext& c) {
        std::int32_t handle = c.host.world().NewHandle();
        c.host.cameras().Add(handle, c.args.UInt(0)).active = c.args.Bool(1);
        c.result.SetInt(handle);
    });
    t.Set(0x4E67E0B6D7FD5145, [](NativeContext& c) { c.host.cameras().Destroy(c.args.Int(0)); });
    t.Set(0x87295BCA613800C8, [](NativeContext& c) {
        if (Camera* cam = Target(c))
            cam->active = c.args.Bool(1);
    });
    t.Set(0x33281167E4942E4F,
          [](NativeContext& c) { c.host.cameras().renderingScriptCameras = c.args.Bool(0); });
    t.Set(0x595320200B98596E,
          [](NativeContext& c) { c.result.SetVector(c.host.cameras().gameplayPosition); });
    t.Set(0x0252D2B5582957A6,
          [](NativeContext& c) { c.result.SetVector(c.host.cameras().gameplayRotation); });
    t.Set(0xF9EE7D419EE49DE6, [](NativeContext& c) {
        if (Camera* cam = Target(c))
            cam->position = c.args.Vector(1);
    });
    t.Set(0x63DFA6810AD78719, [](NativeContext& c) {
        if (Camera* cam = Target(c))
            cam->rotation = c.args.Vector(1);
    });
    t.Set(0x6B12F11C2A9F0344, [](NativeContext& c) {
        if (Camera* cam = Target(c))
            c.result.SetVector(cam->position);
    });
    t.Set(0x9BF96B57254E7889, [](NativeContext& c) {
        if (Camera* cam = Target(c))
            c.result.SetVector(cam->rotation);
    });
    // (camera, x, y, z, rotation x, rotation y, rotation z, field of view, ...)
    t.Set(0xA47BBFFFB83D4D0A, [](NativeContext& c) {
        if (Camera* cam = Target(c)) {
            cam->position = c.args.Vector(1);
            cam->rotation = c.args.Vector(4);
            cam->fov = c.args.Float(7);
        }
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
