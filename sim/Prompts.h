#pragma once
// The game's on-screen button prompts. A prompt is built between the begin
// and end natives; it then follows its control each frame: a hold prompt
// completes once its control has been down for its hold time while the
// prompt is enabled, and stays completed until the control is released.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sim {

class Controls;

enum class PromptMode { Standard, Hold, Mode3, Press };

struct Prompt {
    std::int32_t handle = 0;
    std::string label;
    std::uint32_t control = 0;
    PromptMode mode = PromptMode::Standard;
    std::uint32_t holdMs = 0;
    bool enabled = true;
    bool visible = true;
    bool registered = false; // the end native has been called
    std::uint32_t heldMs = 0;
    bool heldLastFrame = false;
    bool holdCompleted = false;
    bool pressCompleted = false;
    // The prompt group it was added to (0: none).
    std::int32_t group = 0;
};

class Prompts {
public:
    Prompt& Begin(std::int32_t handle);
    Prompt* Find(std::int32_t handle);
    bool Delete(std::int32_t handle);
    const std::map<std::int32_t, Prompt>& All() const { return prompts_; }

    // Follows the controls for one frame of `frameMs`.
    void Update(const Controls& controls, std::uint32_t frameMs);

    // The prompt value the game hands out, and the values handed back.
    std::int32_t storedValue = 77;
    std::vector<std::int32_t> valuesHandedBack;

private:
    std::map<std::int32_t, Prompt> prompts_;
};

} // namespace sim
