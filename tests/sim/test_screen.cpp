// The per-frame draw record and its screen lines, and the working folder.
#include "platform/Hook.h"
#include "platform/System.h"
#include "sim/Host.h"
#include "tests/sim/RawNatives.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <filesystem>

namespace {

using simtest::Call;
using simtest::F;
using simtest::P;

void Text(const char* text, float x, float y) {
    Call(0x4170B650590B3B00, F(0.3f), F(0.4f));
    Call(0x50A41AD966910F03, 255, 10, 20, 200);
    Call(0xBE5261939FBECB8C, 1);
    Call(0xD79334A4BB99BAD1, P(text), F(x), F(y));
}

// Draws from inside the script's frames.
void DrawingScript() {
    for (;;) {
        Text("right", 0.6f, 0.2f);
        Call(0x405224591DF02025, F(0.1f), F(0.2f), F(0.3f), F(0.4f), 1, 2, 3, 4, 0, 0);
        Text("<font face=\"$chalk\">left</font>", 0.1f, 0.201f);
        Call(0xC9884ECADE94CB34, P("menu_textures"), P("crafting_highlight_b"), F(0.5f), F(0.4f),
             F(0.2f), F(0.01f), F(0.0f), 255, 255, 255, 255, 0);
        Call(0xD79334A4BB99BAD1, P("top"), F(0.1f), F(0.05f)); // default style
        scriptWait(0);
    }
}

int Entry(HookModule m, HookDword reason, void*) {
    if (reason == 1)
        scriptRegister(m, DrawingScript);
    return 1;
}

TEST(DrawRecord, KeepsTheFramesDrawsInOrderWithTheirStyle) {
    sim::Host host;
    host.StartLibrary(Entry);
    host.RunFrames(2);
    const sim::FrameDraws& frame = host.LastFrame();
    EXPECT_EQ(frame.frame, 2u);
    ASSERT_EQ(frame.items.size(), 5u);
    EXPECT_EQ(frame.items[0].kind, sim::DrawKind::Text);
    EXPECT_EQ(frame.items[1].kind, sim::DrawKind::Rect);
    EXPECT_EQ(frame.items[3].kind, sim::DrawKind::Sprite);
    const sim::TextDraw& right = frame.items[0].text;
    EXPECT_EQ(right.text, "right");
    EXPECT_FLOAT_EQ(right.style.scaleY, 0.4f);
    EXPECT_EQ(right.style.colour, (sim::Colour{255, 10, 20, 200}));
    EXPECT_TRUE(right.style.centred);
    const sim::TextDraw& top = frame.items[4].text;
    EXPECT_FALSE(top.style.centred); // the style starts afresh after each text
    EXPECT_EQ(frame.items[1].rect.colour, (sim::Colour{1, 2, 3, 4}));
    EXPECT_EQ(frame.items[3].sprite.texture, "crafting_highlight_b");
    EXPECT_FLOAT_EQ(frame.items[3].sprite.width, 0.2f);
}

TEST(DrawRecord, ScreenLinesGroupRowsTopToBottomLeftToRight) {
    sim::Host host;
    host.StartLibrary(Entry);
    host.RunFrames(1);
    std::vector<std::string> expected = {"top", "left  right"};
    EXPECT_EQ(host.ScreenLines(), expected);
}

TEST(WorkFolder, TemporaryFolderHoldsTheKestrinTreeAndIsTheWorkingFolder) {
    std::filesystem::path dir;
    {
        sim::Host host;
        dir = host.WorkDir();
        EXPECT_EQ(std::filesystem::current_path(), dir);
        EXPECT_TRUE(std::filesystem::is_directory(dir / "Kestrin/Maps/Autoload"));
        host.WriteFile("Kestrin/log.txt", "[Note] a\n[Note] b\n");
        EXPECT_EQ(host.LogLines(), (std::vector<std::string>{"[Note] a", "[Note] b"}));
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(FolderListing, EntriesInCaseBlindOrderWithFoldersMarked) {
    sim::Host host;
    host.WriteFile("Kestrin/Maps/b.xml", "");
    host.WriteFile("Kestrin/Maps/A.xml", "");
    host.WriteFile("Kestrin/Maps/c.txt", "");
    auto entries = platform::EnumerateFolder("Kestrin/Maps");
    std::vector<std::string> names;
    std::vector<bool> dirs;
    for (const auto& e : entries) {
        names.push_back(e.name);
        dirs.push_back((e.attributes & platform::kFileAttributeDirectory) != 0);
    }
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "A.xml", "Autoload", "b.xml", "c.txt"}));
    EXPECT_EQ(dirs, (std::vector<bool>{true, true, false, true, false, false}));
    EXPECT_TRUE(platform::EnumerateFolder("Kestrin/Nowhere").empty());
}

} // namespace
