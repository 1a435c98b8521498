#pragma once
// The base of every on-screen window: text fields, notes, confirmations and
// the editor's own windows. Windows live in the WidgetList, which owns them.
#include <cstdint>

namespace EditorUI {

// What GetKind returns. Each window class has its fixed number, which the
// window interface gives it; the numbers 1 and 6 belong to no window of this
// editor, so the list has gaps. Several classes share WidgetPlain, so the
// kind alone does not tell every window apart.
enum WidgetKind : int {
    WidgetPlain = 0, // InputField, UnloadMapCheck and the editor's plain windows
    WidgetSaveMapInput = 2,
    WidgetCardNote = 3,
    WidgetError = 4,
    WidgetAutoComplete = 5,
    WidgetInfo = 7,
};

class Widget {
public:
    virtual ~Widget() = default;

    // Kept for the window interface's layout; nothing calls them.
    virtual bool Reserved0() { return false; }
    virtual void Reserved1() {}
    virtual void Reserved2() {}

    // A window that takes the keyboard blocks the menu keys and the free camera.
    virtual bool WantsFocus() const { return false; }
    virtual int GetKind() const { return WidgetPlain; }
    virtual void Draw() = 0;
    // Per-frame logic: prompts, timers, closing.
    virtual void Update() {}
    // Used by the main loop to close the Num Lock toast.
    virtual void Close() {}

    // A key message that arrived at `tick` while a window has the keyboard
    // (ui/TextEntryKeys.h). The text fields edit their text with it; other
    // windows ignore it. Returns true when the key is used up: it is then
    // not recorded, and no later window sees it.
    virtual bool TextKey(std::uint32_t /*key*/, bool /*isUp*/, std::uint32_t /*tick*/) {
        return false;
    }
};

} // namespace EditorUI
