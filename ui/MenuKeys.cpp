#include "ui/MenuKeys.h"

#include "host/KeyState.h"
#include "platform/KeyCodes.h"

namespace EditorUI {

namespace {

using platform::kVkDown;
using platform::kVkLeft;
using platform::kVkNumpad0;
using platform::kVkPageDown;
using platform::kVkPageUp;
using platform::kVkReturn;
using platform::kVkRight;
using platform::kVkShift;
using platform::kVkUp;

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
