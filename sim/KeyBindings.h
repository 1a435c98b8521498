#pragma once
// The game's default keyboard and mouse bindings: which controls a key press
// (or a mouse button, wheel step or movement) also gives, on foot. Bindings
// that apply only while riding, driving, in a radial menu or on a double tap
// are left out. Keys are Windows virtual-key codes (0-255); the mouse has
// codes of its own above them. The source of the table is named in
// docs/sim.md.
#include <cstdint>
#include <string_view>
#include <vector>

namespace sim {

// Mouse inputs, numbered after the 256 keys.
enum MouseInput : int {
    kMouseLeft = 256,
    kMouseRight,
    kWheelUp,
    kWheelDown,
    kMouseMoveLeft,
    kMouseMoveRight,
    kMouseMoveUp,
    kMouseMoveDown,
    kInputCount
};

struct InputBinding {
    int input = 0;             // key code or MouseInput
    std::uint32_t control = 0; // control hash
    std::string_view name;     // the control's name, e.g. "INPUT_JUMP"
    // For a mouse movement: the sign of the axis value it gives (the axis
    // controls of moving left and up are those of moving right and down,
    // negative). 0 for keys, buttons and the wheel.
    float axis = 0.0f;
};

// Every default binding.
const std::vector<InputBinding>& DefaultBindings();

// The bindings of one key or mouse input, empty for an input bound to none.
const std::vector<InputBinding>& BindingsOf(int input);

// The name of a control the table binds, or empty for any other hash.
std::string_view ControlName(std::uint32_t control);

} // namespace sim
