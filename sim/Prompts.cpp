#include "sim/Prompts.h"

#include "sim/Controls.h"

namespace sim {

Prompt& Prompts::Begin(std::int32_t handle) {
    Prompt& p = prompts_[handle];
    p = Prompt{};
    p.handle = handle;
    return p;
}

Prompt* Prompts::Find(std::int32_t handle) {
    auto it = prompts_.find(handle);
    return it == prompts_.end() ? nullptr : &it->second;
}

bool Prompts::Delete(std::int32_t handle) {
    return prompts_.erase(handle) > 0;
}

void Prompts::Update(const Controls& controls, std::uint32_t frameMs) {
    for (auto& [handle, p] : prompts_) {
        bool down = p.registered && p.enabled && controls.IsPressed(p.control);
        if (down) {
            p.heldMs = p.heldLastFrame ? p.heldMs + frameMs : 0;
            if (p.mode == PromptMode::Hold && p.heldMs >= p.holdMs)
                p.holdCompleted = true;
        } else {
            p.heldMs = 0;
            p.holdCompleted = false;
        }
        p.heldLastFrame = down;
        p.pressCompleted = p.registered && p.enabled && controls.IsJustPressed(p.control);
    }
}

} // namespace sim
