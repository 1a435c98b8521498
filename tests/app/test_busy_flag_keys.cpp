// The editor's busy flag with keys that are also the game's controls: a
// search made on Enter's release leaves it set, and the next release of Enter
// (the accept control) clears it, so "Exit" acts on the press after.
#include "editor/Editor.h"
#include "host/top/Entry.h"
#include "platform/KeyCodes.h"
#include "sim/Host.h"
#include "sim/ScreenReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace platform;

class Player {
public:
    explicit Player(std::uint32_t modelLoadMs = 0) {
        sim::HostOptions options;
        options.modelLoadMs = modelLoadMs;
        host = std::make_unique<sim::Host>(options);
        host->streaming().assumeAllKnown = true;
        // The game's folder as a player has it after unpacking the package.
        std::filesystem::copy(std::filesystem::path(KESTRIN_SOURCE_DIR) / "package" / "Kestrin",
                              host->WorkDir() / "Kestrin",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        // Without them the editor opens behind its "missing file" windows,
        // which hold the keys until OK is held.
        host->StartLibrary(DllMain);
        host->RunFrames(2);
    }
    // Down for a few frames, up, then time for the menu's input delay.
    void Press(int vk) {
        host->KeyDown(vk);
        host->RunFrames(3);
        host->KeyUp(vk);
        host->RunFor(300);
    }
    sim::MenuView Menu() const { return sim::ReadScreen(host->LastFrame()).menu; }
    void Type(const std::string& text) {
        for (char c : text)
            Press(c);
    }
    // Down the menu to the row, as a player would with the arrow key.
    bool HighlightRow(const std::string& caption) {
        while (Highlighted() != caption && host->Frame() < 5000)
            Press(kVkDown);
        return Highlighted() == caption;
    }
    std::string Highlighted() const {
        sim::MenuView m = Menu();
        return m.highlighted < 0 ? "" : m.rows[static_cast<std::size_t>(m.highlighted)].caption;
    }
    std::unique_ptr<sim::Host> host;
};

TEST(BusyFlagKeys, EntersReleaseClearsWhatASearchSet) {
    Player p;
    p.Press(kVkF5);
    ASSERT_EQ(p.Menu().title, "Kestrin");
    p.Press(kVkTab);
    p.Type("BARREL");
    p.Press(kVkReturn);
    ASSERT_EQ(p.Menu().title, "Results");
    EXPECT_TRUE(Editor::Get().busy) << "made on Enter's release: set until the next one";

    p.Press(kVkNumpad0);
    ASSERT_EQ(p.Menu().title, "Kestrin");
    ASSERT_TRUE(p.HighlightRow("Exit"));

    p.host->KeyDown(kVkReturn);
    p.host->RunFrames(3);
    EXPECT_TRUE(Editor::Get().IsOpen()) << "busy: Exit does nothing";
    p.host->KeyUp(kVkReturn);
    p.host->RunFrame();
    EXPECT_FALSE(Editor::Get().busy) << "the accept control was released";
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
    ASSERT_TRUE(Editor::Get().busy);

    // Down for one frame, up long before the model has loaded.
    p.host->KeyDown(kVkReturn);
    p.host->RunFrame();
    p.host->KeyUp(kVkReturn);
    p.host->RunFor(loadMs * 4);
    ASSERT_EQ(Editor::Get().mode, ModePlacing) << "the preview follows the crosshair";
    EXPECT_FALSE(Editor::Get().busy) << "Enter was released while the model loaded";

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
    Player p;
    p.Press(kVkF5);
    ASSERT_EQ(p.Menu().title, "Kestrin");
    ASSERT_TRUE(p.HighlightRow("Exit"));
    Editor::Get().busy = true; // as a key message sets it, between frames
    p.host->KeyDown(kVkReturn);
    p.host->RunFrames(3);
    EXPECT_TRUE(Editor::Get().IsOpen()) << "busy: the press that set it does nothing";
    p.host->KeyUp(kVkReturn);
    p.host->RunFrame();
    EXPECT_FALSE(Editor::Get().busy);
    p.host->RunFor(300);
    p.Press(kVkReturn);
    EXPECT_FALSE(Editor::Get().IsOpen());
}

} // namespace
