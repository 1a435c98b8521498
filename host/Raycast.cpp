#include "host/Raycast.h"

#include "host/CameraNatives.h"
#include "host/ControlNatives.h"
#include "host/NativeInvoke.h"

#include <cmath>

using native::Invoke;

namespace {
constexpr float kDegreesToRadians = 0.017453292f;

Handle PlayerPed() {
    int player = Invoke<int>(0x217E9DC48139933D);
    return Invoke<Handle>(0x275F255ED201B937, player);
}

RayHit Cast(const Vector3& from, const Vector3& to, int flags, Handle ignored) {
    RayHit result;
    Handle test =
        game::control::StartRayProbe(from.x, from.y, from.z, to.x, to.y, to.z, flags, ignored);
    game::control::GetRayProbeResult(test, &result.hit, &result.end, &result.normal,
                                     &result.entity);
    return result;
}

RayHit CastFromCamera(float distance, int flags, Handle camera, bool ignorePlayer, Handle ignored) {
    Vector3 start = game::camera::GetCameraPosition(camera);
    Vector3 dir = GetCameraDirection(camera);
    Vector3 end(start.x + dir.x * distance, start.y + dir.y * distance, start.z + dir.z * distance);
    if (ignorePlayer)
        ignored = PlayerPed();
    return Cast(start, end, flags, ignored);
}
} // namespace

Vector3 DirectionFromRotation(const Vector3& rotation) {
    float pitch = rotation.x * kDegreesToRadians;
    float yaw = rotation.z * kDegreesToRadians;
    float flat = std::fabs(std::cos(pitch));
    return Vector3(-std::sin(yaw) * flat, std::cos(yaw) * flat, std::sin(pitch));
}

Vector3 GetCameraDirection(Handle camera) {
    return DirectionFromRotation(Invoke<Vector3>(0x9BF96B57254E7889, camera, 0));
}

RayHit RaycastFromCamera(float distance, Handle camera) {
    return CastFromCamera(distance, -1, camera, true, 0);
}

RayHit RaycastFromCameraFiltered(float distance, int flags, Handle camera, Handle ignored) {
    return CastFromCamera(distance, flags, camera, false, ignored);
}

RayHit RaycastBetween(const Vector3& from, const Vector3& to, Handle ignored) {
    return Cast(from, to, -1, ignored);
}
