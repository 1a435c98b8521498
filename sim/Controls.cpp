#include "sim/Controls.h"

namespace sim {

void Controls::BeginFrame() {
    for (auto& [hash, s] : states_) {
        s.justPressed = s.target && !s.down;
        s.justReleased = !s.target && s.down;
        s.down = s.target;
    }
}

const Controls::State* Controls::Peek(std::uint32_t control) const {
    auto it = states_.find(control);
    return it == states_.end() ? nullptr : &it->second;
}

bool Controls::IsPressed(std::uint32_t control) const {
    const State* s = Peek(control);
    return s != nullptr && s->down;
}

bool Controls::IsJustPressed(std::uint32_t control) const {
    const State* s = Peek(control);
    return s != nullptr && s->justPressed;
}

bool Controls::IsJustReleased(std::uint32_t control) const {
    const State* s = Peek(control);
    return s != nullptr && s->justReleased;
}

float Controls::Normal(std::uint32_t control) const {
    const State* s = Peek(control);
    if (s == nullptr)
        return 0.0f;
    if (s->axis != 0.0f)
        return s->axis;
    return s->down ? 1.0f : 0.0f;
}

} // namespace sim
