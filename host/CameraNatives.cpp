#include "host/CameraNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::camera {

Vector3 GetCameraPosition(Handle camera) {
    return Invoke<Vector3>(0x6B12F11C2A9F0344, camera);
}

void SetCameraCoords(Handle camera, float x, float y, float z) {
    Invoke(0xF9EE7D419EE49DE6, camera, x, y, z);
}

void UpdateCameraForLightOrEffect(Handle camera) {
    Invoke(0xCA1B30A3357C71F1, camera);
}

void SetCameraTransformAndFov(Handle camera, float x, float y, float z, float rotationX,
                              float rotationZ, float fov) {
    Invoke(0xA47BBFFFB83D4D0A, camera, x, y, z, rotationX, 0.0f, rotationZ, fov, 0, 1, 1, 2, 0, 0);
}

Vector3 GetCamRot(Handle camera, int rotationOrder) {
    return Invoke<Vector3>(0x9BF96B57254E7889, camera, rotationOrder);
}

void PointCamAtCoord(Handle camera, float x, float y, float z) {
    Invoke(0x948B39341C3A40C2, camera, x, y, z);
}

} // namespace game::camera
