#pragma once
// The keys that drive the top menu, read from the key-state table.

namespace EditorUI {

struct MenuKeyFlags {
    bool accept = false;
    bool back = false;
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    bool pageUp = false;
    bool pageDown = false;
};

// Return, Up and Down while held; keypad 0 once per release; Left, Right and
// the page keys once per release, or every call while Shift is held with
// them. A release that is read is used up.
MenuKeyFlags PollMenuKeys();

} // namespace EditorUI
