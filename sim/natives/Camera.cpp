// Scripted cameras: creating, placing, rendering, their settings and
// splines; the gameplay camera's hint, heading, first-person block and shake.
#include "sim/Host.h"
#include "sim/natives/Arguments.h"
#include "sim/natives/Natives.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sim {
namespace {
Camera* TheCamera(NativeContext& c) {
    return c.host.cameras().Find(c.args.Int(0));
}

void RegisterGameplayCamera(NativeTable& t) {
    // Hint at an entity: (entity, x, y, z offsets, flag, duration, blend in,
    // blend out, flag); a hint at nothing does not start.
    t.Set(0xD1F7F32640ADFD12, [](NativeContext& c) {
        GameplayHint& hint = c.host.screenEffects().hint;
        std::int32_t entity = c.args.Int(0);
        hint.active = c.host.world().Find(entity) != nullptr;
        hint.entity = hint.active ? entity : 0;
        hint.blendIn = c.args.Int(6);
        hint.blendOut = c.args.Int(7);
    });
    t.Set(0x1BCEC33D54CFCA8A,
          [](NativeContext& c) { c.host.screenEffects().hint = GameplayHint{}; });
    t.Set(0x2E04AB5FEE042D4A,
          [](NativeContext& c) { c.result.SetBool(c.host.screenEffects().hint.active); });
    t.Set(0x5D1EB123EAC5D071, [](NativeContext& c) {
        c.host.screenEffects().gameplayRelativeHeading = c.args.Float(0);
        c.host.screenEffects().gameplayHeadingSecond = c.args.Float(1);
    });
    t.Set(0x9C473089A934C930, [](NativeContext& c) {
        c.host.screenEffects().firstPersonBlockedFrame = c.host.Frame();
    });
    t.Set(0xE0DE43D290FB65F9,
          [](NativeContext& c) { c.host.screenEffects().gameplayShaking = false; });
}

void RegisterScriptCameras(NativeTable& t) {
    // Create by name (name, active) -> camera.
    t.Set(0xE72CDBA7F0A02DD6, [](NativeContext& c) {
        std::int32_t handle = c.host.world().NewHandle();
        Camera& cam = c.host.cameras().Add(handle, 0);
        cam.name = TextOrEmpty(c.args.Text(0));
        cam.active = c.args.Bool(1);
        c.result.SetInt(handle);
    });
    t.Set(0x153AD457764FD704, [](NativeContext& c) { c.result.SetBool(TheCamera(c) != nullptr); });
    t.Set(0x163600D6E136C9F8, [](NativeContext& c) { c.host.cameras().DestroyAll(); });
    t.Set(0x63EFCC7E1810B8E6, [](NativeContext& c) {
        Camera* cam = TheCamera(c);
        c.result.SetBool(cam != nullptr && cam->active);
    });
    t.Set(0x03A8931ECC8015D6,
          [](NativeContext& c) { c.result.SetInt(c.host.cameras().RenderingCamera()); });
    t.Set(0x27666E5988D9D429, [](NativeContext& c) {
        if (Camera* cam = TheCamera(c))
            cam->fov = c.args.Float(1);
    });
    t.Set(0x8101D32A0A6B0F60, [](NativeContext& c) {
        if (Camera* cam = TheCamera(c))
            c.result.SetFloat(cam->fov);
    });
    // (camera, entity, x, y, z, flag)
    t.Set(0xFDC0DF7F6FB0A592, [](NativeContext& c) {
        if (Camera* cam = TheCamera(c)) {
            cam->attachedTo = c.args.Int(1);
            cam->attachedBone = -1;
            cam->attachOffset = c.args.Vector(2);
            cam->attachFlag = c.args.Bool(5);
        }
    });
    // (camera, ped, bone, x, y, z, flag)
    t.Set(0xDFC1E4A44C0324CA, [](NativeContext& c) {
        if (Camera* cam = TheCamera(c)) {
            cam->attachedTo = c.args.Int(1);
            cam->attachedBone = c.args.Int(2);
            cam->attachOffset = c.args.Vector(3);
            cam->attachFlag = c.args.Bool(6);
        }
    });
    t.Set(0x05B41DDBEB559556, [](NativeContext& c) {
        if (Camera* cam = TheCamera(c)) {
            cam->attachedTo = 0;
            cam->attachedBone = -1;
            cam->attachOffset = {};
            cam->attachFlag = false;
        }
    });
    // (camera, shake type, amplitude)
    t.Set(0xF9A7BCF5D050D4E7, [](NativeContext& c) {
        if (Camera* cam = TheCamera(c)) {
            cam->shaking = true;
            cam->shakeType = TextOrEmpty(c.args.Text(1));
            cam->shakeAmplitude = c.args.Float(2);
        }
    });
    t.Set(0x2EEB402BD7320159, [](NativeContext& c) {
        Camera* cam = TheCamera(c);
        c.result.SetBool(cam != nullptr && cam->shaking);
    });
}

void RegisterSplines(NativeTable& t) {
    // (camera, x, y, z, rx, ry, rz, a, b, c) -> the camera's node count.
    t.Set(0xF1F57F9D230F9CD1, [](NativeContext& c) {
        Camera* cam = TheCamera(c);
        if (cam == nullptr)
            return;
        SplineNode node;
        node.position = c.args.Vector(1);
        node.rotation = c.args.Vector(4);
        for (int i = 0; i < 3; ++i)
            node.values[i] = c.args.Int(7 + static_cast<std::size_t>(i));
        cam->splineNodes.push_back(node);
        c.result.SetInt(static_cast<std::int32_t>(cam->splineNodes.size()));
    });
    // The phase runs from 0 to 1 over the duration once one is set.
    t.Set(0x095EDCD24D90033A, [](NativeContext& c) {
        Camera* cam = TheCamera(c);
        if (cam == nullptr || cam->splineDurationMs <= 0)
            return;
        float elapsed = static_cast<float>(c.host.Now() - cam->splineStartTick);
        c.result.SetFloat(std::min(1.0f, elapsed / static_cast<float>(cam->splineDurationMs)));
    });
    t.Set(0xFF6311652CA91015, [](NativeContext& c) {
        if (Camera* cam = TheCamera(c)) {
            cam->splineDurationMs = c.args.Int(1);
            cam->splineStartTick = c.host.Now();
        }
    });
    t.Set(0x84B3645618E726B0, [](NativeContext& c) {
        if (Camera* cam = TheCamera(c))
            cam->smoothingStyle = c.args.Int(1);
    });
}

} // namespace

void RegisterCameraNatives(NativeTable& t) {
    RegisterGameplayCamera(t);
    RegisterScriptCameras(t);
    RegisterSplines(t);
    // Create (type hash, active) -> camera.
    t.Set(0x57CDF879EA466C46, [](NativeContext& c) {
        std::int32_t handle = c.host.world().NewHandle();
        c.host.cameras().Add(handle, c.args.UInt(0)).active = c.args.Bool(1);
        c.result.SetInt(handle);
    });
    t.Set(0x4E67E0B6D7FD5145, [](NativeContext& c) { c.host.cameras().Destroy(c.args.Int(0)); });
    t.Set(0x87295BCA613800C8, [](NativeContext& c) {
        if (Camera* cam = TheCamera(c))
            cam->active = c.args.Bool(1);
    });
    t.Set(0x33281167E4942E4F,
          [](NativeContext& c) { c.host.cameras().renderingScriptCameras = c.args.Bool(0); });
    t.Set(0x595320200B98596E,
          [](NativeContext& c) { c.result.SetVector(c.host.cameras().gameplayPosition); });
    t.Set(0x0252D2B5582957A6,
          [](NativeContext& c) { c.result.SetVector(c.host.cameras().gameplayRotation); });
    t.Set(0xF9EE7D419EE49DE6, [](NativeContext& c) {
        if (Camera* cam = TheCamera(c))
            cam->position = c.args.Vector(1);
    });
    t.Set(0x63DFA6810AD78719, [](NativeContext& c) {
        if (Camera* cam = TheCamera(c))
            cam->rotation = c.args.Vector(1);
    });
    t.Set(0x6B12F11C2A9F0344, [](NativeContext& c) {
        if (Camera* cam = TheCamera(c))
            c.result.SetVector(cam->position);
    });
    t.Set(0x9BF96B57254E7889, [](NativeContext& c) {
        if (Camera* cam = TheCamera(c))
            c.result.SetVector(cam->rotation);
    });
    // (camera, x, y, z, rotation x, rotation y, rotation z, field of view, ...)
    t.Set(0xA47BBFFFB83D4D0A, [](NativeContext& c) {
        if (Camera* cam = TheCamera(c)) {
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

    // Focus requests.
    t.Set(0xCA1B30A3357C71F1, [](NativeContext& c) { ++c.host.cameras().focusRequests; });
}

} // namespace sim
