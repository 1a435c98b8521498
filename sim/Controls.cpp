#include "sim/Controls.h"

#include "sim/KeyBindings.h"

namespace sim {

namespace {
bool InRange(int input) {
    return input >= 0 && input < kInputCount;
}
} // namespace

void Controls::Press(std::uint32_t control) {
    std::lock_guard lock(sourcesMutex_);
    sources_[control].pressed = true;
}

void Controls::Release(std::uint32_t control) {
    std::lock_guard lock(sourcesMutex_);
    sources_[control].pressed = false;
}

void Controls::InputDown(int input) {
    if (!InRange(input))
        return;
    std::lock_guard lock(sourcesMutex_);
    if (inputDown_[static_cast<std::size_t>(input)])
        return;
    inputDown_[static_cast<std::size_t>(input)] = true;
    for (const InputBinding& b : BindingsOf(input)) {
        Source& s = sources_[b.control];
        ++s.inputs;
        s.inputAxis += b.axis * moveAmount;
    }
}

void Controls::InputUp(int input) {
    if (!InRange(input))
        return;
    std::lock_guard lock(sourcesMutex_);
    if (!inputDown_[static_cast<std::size_t>(input)])
        return;
    inputDown_[static_cast<std::size_t>(input)] = false;
    for (const InputBinding& b : BindingsOf(input)) {
        Source& s = sources_[b.control];
        --s.inputs;
        s.inputAxis -= b.axis * moveAmount;
        if (s.inputs == 0)
            s.inputAxis = 0.0f; // no rounding left over
    }
}

void Controls::BeginFrame() {
    std::lock_guard lock(sourcesMutex_);
    for (const auto& [hash, source] : sources_) {
        State& s = states_[hash];
        const bool target = source.pressed || source.inputs > 0;
        s.justPressed = target && !s.down;
        s.justReleased = !target && s.down;
        s.down = target;
        s.inputAxis = source.inputAxis;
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
    if (s->inputAxis != 0.0f)
        return s->inputAxis;
    if (s->axis != 0.0f)
        return s->axis;
    return s->down ? 1.0f : 0.0f;
}

} // namespace sim
