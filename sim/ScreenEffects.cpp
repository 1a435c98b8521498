#include "sim/ScreenEffects.h"

namespace sim {

void ScreenEffects::FadeOut(std::uint32_t now, std::uint32_t milliseconds) {
    fadingOut_ = true;
    fadeStart_ = now;
    fadeMs_ = milliseconds;
}

void ScreenEffects::FadeIn(std::uint32_t now, std::uint32_t milliseconds) {
    fadingOut_ = false;
    fadeStart_ = now;
    fadeMs_ = milliseconds;
}

bool ScreenEffects::IsFadedOut(std::uint32_t now) const {
    return fadingOut_ && now - fadeStart_ >= fadeMs_;
}

void ScreenEffects::PlayPostEffect(const std::string& name, std::uint32_t now,
                                   std::uint32_t durationMs) {
    postEffects_[name] = {now, durationMs};
}

bool ScreenEffects::IsPostEffectRunning(const std::string& name, std::uint32_t now) const {
    auto it = postEffects_.find(name);
    if (it == postEffects_.end())
        return false;
    const PostEffect& e = it->second;
    return e.durationMs == 0 || now - e.startTick < e.durationMs;
}

} // namespace sim
