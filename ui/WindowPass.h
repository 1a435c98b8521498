#pragma once
// The main loop's work on the window list.

namespace EditorUI {

// Each window in list order: a window that wants the keyboard gets it
// (InputState::FocusWindow); then it is drawn and updated. A window that closes
// during its update is not touched again; the walk goes on with the next.
void DrawAndUpdateWindows();

// Closes every Num Lock toast (through its Close).
void CloseInfoWindows();

} // namespace EditorUI
