#pragma once
// Who has the keyboard and the accept control: the one record of the busy,
// focus, text-entry and radial-menu flags through which the windows, menus,
// main loop, keyboard handler and editing frame hand the input to each
// other. Everyone reads it through the accessors and changes it only through
// the transitions below, each named for what happened.
//
// - busy: an accept already acted (a menu entry, a hold prompt); the menu
//   entries that open or act ignore the accept control until it is released,
//   so the same press does not act twice.
// - focus: a window (the unload question, the map name field, a message
//   panel) has the keyboard: the menu keys, the free camera and the editing
//   frame wait.
// - text entry: a text field (search, scenario name) takes the typed keys.
// - radial menu: the quick wheel is open on an entity.

namespace EditorUI {

class InputState {
public:
    // The one record of the process.
    static InputState& Get();

    InputState() = default;
    // Not copied: a copy assigned back would skip the transitions.
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    bool Busy() const { return busy_; }
    bool Focus() const { return focus_; }
    bool TextEntry() const { return textEntry_; }
    bool RadialMenu() const { return radialMenu_; }
    // A text field or a focused window has the keyboard: the text windows'
    // key rules apply, the menus and the editing frame leave the keys alone.
    bool WindowHasKeys() const { return textEntry_ || focus_; }

    // An accept acted: busy until the accept control is next released.
    void SetBusyUntilAcceptReleased() { busy_ = true; }
    // The accept control was released: the menus act on the next accept.
    void AcceptReleased() { busy_ = false; }
    // Once per editing frame with what the game says of the accept control:
    // whether it was released since the last frame and whether it is down
    // now. A release the game reports, or a control seen down last frame and
    // up now (released while the script waited inside a pass), ends busy. A
    // busy set from a key message before the control shows down waits for
    // that press's release.
    void FollowAcceptControl(bool releasedThisFrame, bool downNow);

    // A window that takes the keyboard is on screen (or about to be).
    void FocusWindow() { focus_ = true; }
    // The focused window was answered (its hold prompt completed) and left:
    // the keys go back to the menus, busy until the accept control is
    // released so the answering press does nothing more.
    void AnswerFocusedWindow() {
        busy_ = true;
        focus_ = false;
    }
    // The focused window was cancelled and left: the keys go back to the
    // menus at once.
    void CancelFocusedWindow() {
        busy_ = false;
        focus_ = false;
    }

    // A text field opened / closed.
    void BeginTextEntry() { textEntry_ = true; }
    void EndTextEntry() { textEntry_ = false; }

    // The quick wheel opened / closed (also when it went with the window
    // list).
    void OpenRadialMenu() { radialMenu_ = true; }
    void CloseRadialMenu() { radialMenu_ = false; }

    // Every window left the list (the editor closing): no window has the
    // keyboard and no wheel is open. Busy and a text entry stay as they were.
    void WindowsClosed() {
        focus_ = false;
        radialMenu_ = false;
    }

private:
    bool busy_ = false;
    bool focus_ = false;
    bool textEntry_ = false;
    bool radialMenu_ = false;
    // Whether the accept control was down at the last editing frame.
    bool acceptSeenDown_ = false;
};

} // namespace EditorUI
