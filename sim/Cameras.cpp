#include "sim/Cameras.h"

namespace sim {

Camera& Cameras::Add(std::int32_t handle, std::uint32_t type) {
    Camera& c = cameras_[handle];
    c.handle = handle;
    c.type = type;
    return c;
}

Camera* Cameras::Find(std::int32_t handle) {
    auto it = cameras_.find(handle);
    return it == cameras_.end() ? nullptr : &it->second;
}

bool Cameras::Destroy(std::int32_t handle) {
    return cameras_.erase(handle) > 0;
}

std::int32_t Cameras::RenderingCamera() const {
    if (!renderingScriptCameras)
        return -1;
    for (auto it = cameras_.rbegin(); it != cameras_.rend(); ++it)
        if (it->second.active)
            return it->first;
    return -1;
}

} // namespace sim
