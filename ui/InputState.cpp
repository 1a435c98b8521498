#include "ui/InputState.h"

namespace EditorUI {

InputState& InputState::Get() {
    static InputState state;
    return state;
}

void InputState::FollowAcceptControl(bool releasedThisFrame, bool downNow) {
    if (releasedThisFrame || (acceptSeenDown_ && !downNow))
        AcceptReleased();
    acceptSeenDown_ = downNow;
}

} // namespace EditorUI
