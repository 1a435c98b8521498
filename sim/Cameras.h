#pragma once
// Scripted cameras and the gameplay camera.
#include "sim/Vec3.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sim {

struct SplineNode {
    Vec3 position;
    Vec3 rotation;
    int values[3] = {0, 0, 0};
};

struct Camera {
    std::int32_t handle = 0;
    std::uint32_t type = 0;
    Vec3 position;
    Vec3 rotation; // degrees: x pitch, y roll, z yaw
    float fov = 50.0f;
    bool active = false;
    // The name a camera made by name was given ("" for one made by type).
    std::string name;
    // Attachment: the entity (0: none), the bone (-1: none), the offset.
    std::int32_t attachedTo = 0;
    int attachedBone = -1;
    Vec3 attachOffset;
    bool attachFlag = false;
    bool shaking = false;
    std::string shakeType;
    float shakeAmplitude = 0.0f;
    // Spline cameras: the nodes, the duration (its clock starts when it is
    // set) and the smoothing style.
    std::vector<SplineNode> splineNodes;
    int splineDurationMs = 0;
    std::uint32_t splineStartTick = 0;
    int smoothingStyle = 0;
};

class Cameras {
public:
    Camera& Add(std::int32_t handle, std::uint32_t type);
    Camera* Find(std::int32_t handle);
    bool Destroy(std::int32_t handle);
    void DestroyAll() { cameras_.clear(); }
    // The scripted camera the game renders: the newest active camera while
    // script cameras are rendered, else -1 (the gameplay camera).
    std::int32_t RenderingCamera() const;
    const std::map<std::int32_t, Camera>& All() const { return cameras_; }

    // RENDER_SCRIPT_CAMS state.
    bool renderingScriptCameras = false;
    Vec3 gameplayPosition{0.0f, -5.0f, 2.0f};
    Vec3 gameplayRotation;
    // How often the camera was asked to focus on an entity.
    int focusRequests = 0;

private:
    std::map<std::int32_t, Camera> cameras_;
};

} // namespace sim
