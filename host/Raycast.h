#pragma once
// The editor camera's view direction and the ray casts placing, selecting
// and copying rest on.
#include "host/Vector3.h"

struct RayHit {
    std::int32_t hit = 0;
    std::int32_t entity = 0;
    Vector3 end;
    Vector3 normal;
};

// Unit view direction from the camera's pitch (rotation x) and yaw
// (rotation z): (-sin yaw |cos pitch|, cos yaw |cos pitch|, sin pitch).
Vector3 GetCameraDirection(Handle camera);
Vector3 DirectionFromRotation(const Vector3& rotation);

// From the camera along its view for `distance`, all flags, never reporting
// the player's own ped.
RayHit RaycastFromCamera(float distance, Handle camera);
RayHit RaycastFromCameraFiltered(float distance, int flags, Handle camera, Handle ignored);
RayHit RaycastBetween(const Vector3& from, const Vector3& to, Handle ignored);
