#pragma once
// What scripts do to the view outside the scripted cameras: screen fades,
// animated post effects, cinematic bars, and the gameplay camera's hint,
// relative heading, first-person block and shake.
#include <cstdint>
#include <map>
#include <string>

namespace sim {

struct PostEffect {
    std::uint32_t startTick = 0;
    // 0: runs until stopped.
    std::uint32_t durationMs = 0;
};

struct GameplayHint {
    bool active = false;
    std::int32_t entity = 0;
    // The two blend times the hint was started with.
    int blendIn = 0;
    int blendOut = 0;
};

class ScreenEffects {
public:
    // A fade out is complete once its time has passed; a fade in ends the
    // faded-out state at once.
    void FadeOut(std::uint32_t now, std::uint32_t milliseconds);
    void FadeIn(std::uint32_t now, std::uint32_t milliseconds);
    bool IsFadedOut(std::uint32_t now) const;

    void PlayPostEffect(const std::string& name, std::uint32_t now, std::uint32_t durationMs);
    void StopPostEffect(const std::string& name) { postEffects_.erase(name); }
    void StopAllPostEffects() { postEffects_.clear(); }
    bool IsPostEffectRunning(const std::string& name, std::uint32_t now) const;
    const std::map<std::string, PostEffect>& PostEffects() const { return postEffects_; }

    bool cinematicBars = false;
    GameplayHint hint;
    // The gameplay camera's heading relative to the player, and the second
    // value the game was handed with it.
    float gameplayRelativeHeading = 0.0f;
    float gameplayHeadingSecond = 0.0f;
    // The frame in which first person was last blocked (0: never).
    std::uint64_t firstPersonBlockedFrame = 0;
    bool gameplayShaking = false;

private:
    bool fadingOut_ = false;
    std::uint32_t fadeStart_ = 0;
    std::uint32_t fadeMs_ = 0;
    std::map<std::string, PostEffect> postEffects_;
};

} // namespace sim
