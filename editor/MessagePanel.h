#pragma once
// What the error and info windows share: the dark panel with its divider and
// red title, their text styles, and the "OK" hold that closes them.
#include <string>

namespace EditorUI {

class Widget;

// Panel, divider and the title centred above the divider.
void DrawMessagePanel(const std::string& title);
// The body text style: small, white, not centred, with a drop shadow.
void SetMessageBodyStyle();

// One frame of the "OK" hold: creates the "ErrorOk" prompt when none exists;
// once its hold completes, takes the window out of the window list (it is
// destroyed after the walk over the list), deletes the "ErrorOk" prompts,
// and gives the keys back (InputState::AnswerFocusedWindow). Returns whether
// the window closed; the caller must not touch its members afterwards.
bool UpdateOkPrompt(Widget& window);

} // namespace EditorUI
