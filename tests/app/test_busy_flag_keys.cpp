// The editor's busy flag with keys that are also the game's controls: a
// search made on Enter's release leaves it set, and the next release of Enter
// (the accept control) clears it, so "Exit" acts on the press after.
#include "editor/Editor.h"
#include "host/top/Entry.h"
#include "platform/KeyCodes.h"
#include "sim/Host.h"
#include "sim/ScreenReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace platform;

class Player {
public:
    Player() {
        sim::HostOptions options;
        options.modelLoadMs = 0;
        host = std::make_unique<sim::Host>(options);
        host->streaming().assumeAllKnown = true;
        // The game's folder as a player has it after unpacking the package.
        std::filesystem::copy(std::filesystem::path(KESTRIN_SOURCE_DIR) / "package" / "Kestrin",
                              host->WorkDir() / "Kestrin",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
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
    for (char c : std::string("BARREL"))
        p.Press(c);
    p.Press(kVkReturn);
    ASSERT_EQ(p.Menu().title, "Results");
    EXPECT_TRUE(Editor::Get().busy) << "made on Enter's release: set until the next one";

    p.Press(kVkNumpad0);
    ASSERT_EQ(p.Menu().title, "Kestrin");
    while (p.Highlighted() != "Exit" && p.host->Frame() < 5000)
        p.Press(kVkDown);
    ASSERT_EQ(p.Highlighted(), "Exit");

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

} // namespace
