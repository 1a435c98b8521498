#pragma once
// Scripted cameras and the gameplay camera.
#include "sim/Vec3.h"

#include <cstdint>
#include <map>

namespace sim {

struct Camera {
    std::int32_t handle = 0;
    std::uint32_t type = 0;
    Vec3 position;
    Vec3 rotation; // degrees: x pitch, y roll, z yaw
    float fov = 50.0f;
    bool active = false;
};

class Cameras {
public:
    Camera& Add(std::int32_t handle, std::uint32_t type);
    Camera* Find(std::int32_t handle);
    bool Destroy(std::int32_t handle);
    const std::map<std::int32_t, Camera>& All() const { return cameras_; }

    // RENDER_SCRIPT_CAMS state.
    bool renderingScriptCameras = false;
    Vec3 gameplayPosition{0.0f, -5.0f, 2.0f};
    Vec3 gameplayRotation;

private:
    std::map<std::int32_t, Camera> cameras_;
};

} // namespace sim
