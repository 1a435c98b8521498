#pragma once
// A simulated game whose script runs the editor's main-loop pass every frame,
// with a menu manager the test reaches. Tests build and open menus between
// frames, press keys and read the screen back from the frame's draws.
#include "ui/MenuManager.h"
#include "ui/MenuValueItems.h"

#include "mainloop/MainLoop.h"

#include "platform/KeyCodes.h"
#include "sim/Host.h"
#include "sim/ScreenReader.h"

#include <memory>
#include <string>

namespace uitest {

class UiScene {
public:
    UiScene();
    ~UiScene();

    sim::Host host;
    MainLoopState state;
    EditorUI::MenuManager& manager = *state.menus;

    // A registered menu with a list title and `entries` plain rows named
    // "Entry 1", "Entry 2", ...
    EditorUI::Menu* ListMenu(const std::string& title, int entries);
    // A registered menu with a plain title and no rows.
    EditorUI::Menu* PlainMenu(const std::string& title);

    void Frames(int count) { host.RunFrames(count); }
    // Key down and up between two frames, then two frames: enough for the
    // keys read on release; the second frame shows what the key did.
    void Tap(int vk);
    // Key down, one frame, key up, one frame: also seen by the keys read
    // while held. Then frames until the menu input delay is surely over.
    void Press(int vk);
    // Ctrl+C: both keys down for two frames, then up.
    void CtrlC() {
        host.KeyDown(platform::kVkControl);
        host.KeyDown('C');
        host.RunFrames(2);
        host.KeyUp('C');
        host.KeyUp(platform::kVkControl);
    }
    // Runs frames until `ms` of game time have passed.
    void Wait(std::uint32_t ms) { host.RunFor(ms); }

    sim::ScreenView Screen() const { return sim::ReadScreen(host.LastFrame()); }
    // A copy of the first window of that kind on the last frame; when none
    // is open, the test fails and an empty view comes back.
    sim::WindowView Window(sim::WindowKind kind) const;
    // The text that window drew at (x, y), or "<none>".
    std::string WindowText(sim::WindowKind kind, float x, float y) const;
    std::string HighlightedCaption() const;
};

// Virtual-key codes used by the tests.
using platform::kVkBackspace;
using platform::kVkDown;
using platform::kVkEscape;
using platform::kVkLeft;
using platform::kVkNumpad0;
using platform::kVkPageDown;
using platform::kVkPageUp;
using platform::kVkReturn;
using platform::kVkRight;
using platform::kVkShift;
using platform::kVkSpace;
using platform::kVkTab;
using platform::kVkUp;
constexpr int kVkA = platform::kVkA;
constexpr int kVkB = platform::kVkA + 1;

} // namespace uitest
