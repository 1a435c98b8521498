// The editor's busy flag with keys that are also the game's controls: a
// search made on Enter's release leaves it set, and the next release of Enter
// (the accept control) clears it, so "Exit" acts on the press after.
#include "PackagePlayer.h"

#include "editor_state/Editor.h"
#include "mainloop/Entry.h"
#include "platform/KeyCodes.h"
#include "sim/Host.h"
#include "sim/ScreenReader.h"
#include "ui/InputState.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace platform;

using Player = apptest::PackagePlayer;

TEST(BusyFlagKeys, EntersReleaseClearsWhatASearchSet) {
    Player p(0);
    p.Press(kVkF5);
    ASSERT_EQ(p.Menu().title, "Kestrin");
    p.Press(kVkTab);
    p.Type("BARREL");
    p.Press(kVkReturn);
    ASSERT_EQ(p.Menu().title, "Results");
    EXPECT_TRUE(EditorUI::InputState::Get().Busy())
        << "made on Enter's release: set until the next one";

    p.Press(kVkNumpad0);
    ASSERT_EQ(p.Menu().title, "Kestrin");
    ASSERT_TRUE(p.HighlightRow("Exit"));

    p.host->KeyDown(kVkReturn);
    p.host->RunFrames(3);
    EXPECT_TRUE(Editor::Get().IsOpen()) << "busy: Exit does nothing";
    p.host->KeyUp(kVkReturn);
    p.host->RunFrame();
    EXPECT_FALSE(EditorUI::InputState::Get().Busy()) << "the accept control was released";
    p.host->RunFor(300);
    p.Press(kVkReturn);
    EXPECT_FALSE(Editor::Get().IsOpen()) << "Exit acts once the flag is clear";
}

// A model takes a few frames to load; the script waits for it inside the
// pass, so a short tap of Enter on a search result is released while no
// editor frame runs. The release still clears the flag: "Exit" then acts on
// the next press, as it does with models that load at once.
TEST(BusyFlagKeys, EnterReleasedWhileAModelLoadsClearsIt) {
    const std::uint32_t loadMs = 48;
    Player p(loadMs);
    p.Press(kVkF5);
    p.Press(kVkTab);
    p.Type("BARREL");
    p.Press(kVkReturn);
    ASSERT_EQ(p.Menu().title, "Results");
    ASSERT_TRUE(EditorUI::InputState::Get().Busy());

    // Down for one frame, up long before the model has loaded.
    p.host->KeyDown(kVkReturn);
    p.host->RunFrame();
    p.host->KeyUp(kVkReturn);
    p.host->RunFor(loadMs * 4);
    ASSERT_EQ(Editor::Get().mode, ModePlacing) << "the preview follows the crosshair";
    EXPECT_FALSE(EditorUI::InputState::Get().Busy()) << "Enter was released while the model loaded";

    p.Press(kVkNumpad0); // the preview goes
    ASSERT_EQ(Editor::Get().mode, ModeIdle);
    p.Press(kVkNumpad0); // back to the main menu
    ASSERT_EQ(p.Menu().title, "Kestrin");
    ASSERT_TRUE(p.HighlightRow("Exit"));
    p.Press(kVkReturn);
    EXPECT_FALSE(Editor::Get().IsOpen()) << "Exit acts on the first press";
}

// The keyboard handler may set the flag from a key message before the frame
// that shows the accept control down: the flag then waits for that press's
// release, so the press that set it does not also act on the menu.
TEST(BusyFlagKeys, SetBeforeTheControlShowsDownWaitsForItsRelease) {
    Player p(0);
    p.Press(kVkF5);
    ASSERT_EQ(p.Menu().title, "Kestrin");
    ASSERT_TRUE(p.HighlightRow("Exit"));
    EditorUI::InputState::Get()
        .SetBusyUntilAcceptReleased(); // as a key message sets it, between frames
    p.host->KeyDown(kVkReturn);
    p.host->RunFrames(3);
    EXPECT_TRUE(Editor::Get().IsOpen()) << "busy: the press that set it does nothing";
    p.host->KeyUp(kVkReturn);
    p.host->RunFrame();
    EXPECT_FALSE(EditorUI::InputState::Get().Busy());
    p.host->RunFor(300);
    p.Press(kVkReturn);
    EXPECT_FALSE(Editor::Get().IsOpen());
}

} // namespace
