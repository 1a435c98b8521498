#pragma once
// The game's controls, by control hash. Tests press and release them between
// frames; each frame starts by taking over what was set, which gives the
// just-pressed and just-released edges of that frame.
#include <cstdint>
#include <unordered_map>

namespace sim {

class Controls {
public:
    void Press(std::uint32_t control) { Get(control).target = true; }
    void Release(std::uint32_t control) { Get(control).target = false; }
    // The control's normal value (-1 to 1), kept until changed.
    void SetAxis(std::uint32_t control, float value) { Get(control).axis = value; }

    void BeginFrame();

    bool IsPressed(std::uint32_t control) const;
    bool IsJustPressed(std::uint32_t control) const;
    bool IsJustReleased(std::uint32_t control) const;
    // The axis value when one is set, else 1 while pressed and 0 otherwise.
    float Normal(std::uint32_t control) const;

private:
    struct State {
        bool target = false;
        bool down = false;
        bool justPressed = false;
        bool justReleased = false;
        float axis = 0.0f;
    };
    State& Get(std::uint32_t control) { return states_[control]; }
    const State* Peek(std::uint32_t control) const;

    std::unordered_map<std::uint32_t, State> states_;
};

} // namespace sim
