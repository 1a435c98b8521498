#pragma once
// Typed wrappers of the camera natives.
#include "host/Vector3.h"

namespace game::camera {

Vector3 GetCameraPosition(Handle camera);
void SetCameraCoords(Handle camera, float x, float y, float z);
void UpdateCameraForLightOrEffect(Handle camera);
// The roll is always 0.
void SetCameraTransformAndFov(Handle camera, float x, float y, float z, float rotationX,
                              float rotationZ, float fov);

Vector3 GetCamRot(Handle camera, int rotationOrder);
void PointCamAtCoord(Handle camera, float x, float y, float z);

} // namespace game::camera
