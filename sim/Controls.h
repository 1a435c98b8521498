#pragma once
// The game's controls, by control hash. A control is down while a test
// presses it or while a key or mouse input bound to it is down (the game's
// default bindings, sim/KeyBindings.h); each frame starts by taking over what
// was set, which gives the just-pressed and just-released edges of that
// frame. Presses, releases and inputs may come from any thread (key messages
// do); the frame and the script read the state the frame took over.
#include <array>
#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace sim {

class Controls {
public:
    void Press(std::uint32_t control);
    void Release(std::uint32_t control);
    // The control's normal value (-1 to 1), kept until changed.
    void SetAxis(std::uint32_t control, float value) { Get(control).axis = value; }

    // A key (0-255) or mouse input (sim::MouseInput) going down or up: its
    // bound controls follow. A second down without an up (a repeat) changes
    // nothing. A mouse movement gives its axis controls `moveAmount` times
    // the binding's sign while it is down.
    void InputDown(int input);
    void InputUp(int input);
    float moveAmount = 0.2f;

    void BeginFrame();

    bool IsPressed(std::uint32_t control) const;
    bool IsJustPressed(std::uint32_t control) const;
    bool IsJustReleased(std::uint32_t control) const;
    // The value of a mouse movement held down when there is one, else the
    // axis value when one is set, else 1 while pressed and 0 otherwise.
    float Normal(std::uint32_t control) const;

private:
    struct State {
        bool down = false;
        bool justPressed = false;
        bool justReleased = false;
        float axis = 0.0f;
        float inputAxis = 0.0f;
    };
    // What the next frame takes over, set from any thread.
    struct Source {
        bool pressed = false; // by a test
        int inputs = 0;       // bound inputs down
        float inputAxis = 0.0f;
    };
    State& Get(std::uint32_t control) { return states_[control]; }
    const State* Peek(std::uint32_t control) const;

    std::unordered_map<std::uint32_t, State> states_;
    mutable std::mutex sourcesMutex_;
    std::unordered_map<std::uint32_t, Source> sources_;
    std::array<bool, 512> inputDown_{};
};

} // namespace sim
