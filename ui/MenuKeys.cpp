#include "ui/MenuKeys.h"

#include "host/KeyState.h"

namespace EditorUI {

namespace {

constexpr int kVkShift = 0x10;
constexpr int kVkReturn = 0x0D;
constexpr int kVkNumpad0 = 0x60;
constexpr int kVkUp = 0x26;
constexpr int kVkDown = 0x28;
constexpr int kVkLeft = 0x25;
constexpr int kVkRight = 0x27;
constexpr int kVkPageUp = 0x21;
constexpr int kVkPageDown = 0x22;

bool PressedOrRepeating(int key) {
    return IsKeyPressed(key) || (IsKeyHeld(kVkShift) && IsKeyHeld(key));
}

} // namespace

MenuKeyFlags PollMenuKeys() {
    MenuKeyFlags flags;
    flags.accept = IsKeyHeld(kVkReturn);
    flags.back = IsKeyPressed(kVkNumpad0);
    flags.up = IsKeyHeld(kVkUp);
    flags.down = IsKeyHeld(kVkDown);
    flags.left = PressedOrRepeating(kVkLeft);
    flags.right = PressedOrRepeating(kVkRight);
    flags.pageUp = PressedOrRepeating(kVkPageUp);
    flags.pageDown = PressedOrRepeating(kVkPageDown);
    return flags;
}

} // namespace EditorUI
