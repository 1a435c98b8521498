// Library entry, static start-up and the script's start-up steps.
#include "editor_state/Editor.h"
#include "mainloop/Entry.h"
#include "mainloop/KeyboardHandler.h"
#include "mainloop/PurgeTimers.h"
#include "sim/Clock.h"
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Follows the library from static initialisation through attach to the first script frames, mostly
// by comparing the log. Attaching only registers the script and the keyboard handler; the first
// frame then starts a new log, writes the banner, reads the settings and goes through the autoload
// folder, in that order. Tests that compare the log after the banner first write valid settings
// and catalogue files, so that complaints about missing files do not get mixed in. Files have to
// be in place before that first frame.
const std::string kDashLine = "[Note] -------------------------------------------------";

// The four lines that open each log, in order. The last one announces the settings, so anything
// the settings reader reports comes directly after it.
std::vector<std::string> Banner() {
    return {kDashLine, "[Note] | Starting Kestrin (Build 0115 Version 0.1.6.1)", kDashLine,
            "[Note] | Loading editor settings"};
}

// The catalogue files of an installed editor: the menus read them at start.
void WriteCatalogueFiles(sim::Host& host) {
    host.WriteFile("Kestrin/Objects/Pickups.xml", "<List/>");
    host.WriteFile("Kestrin/Objects/effects.xml", "<Effects/>");
}

// Cuts off the four banner lines. The count is limited to the size of the log, so a shorter log
// gives an empty list instead of an iterator past the end.
std::vector<std::string> AfterBanner(const std::vector<std::string>& lines) {
    return std::vector<std::string>(lines.begin() + std::min<std::size_t>(4, lines.size()),
                                    lines.end());
}

// A settings file that loads without a log line, so that what follows the
// banner is the autoload's.
void WriteWholeSettings(sim::Host& host) {
    host.WriteFile("Kestrin/settings.xml", "<Settings>\n    <Editor Cameraspeed=\"1\" "
                                           "CameraFov=\"50\" RotationSpeed=\"1\" "
                                           "MenuKey=\"116\"/>\n</Settings>\n");
}

// No host is created here, because the point is the state left by static initialisation alone. The
// train timer is due 10 ms after the starting tick, the two others after 200 ms.
TEST(StaticStartUp, TimersAndEditorExistBeforeTheEntryPoint) {
    // Nothing has moved the clock since the program (the library) loaded.
    EXPECT_EQ(TrainPurgeTick, sim::kClockStartTick + 10);
    EXPECT_EQ(DeletedObjectPurgeTick, sim::kClockStartTick + 200);
    EXPECT_EQ(Editor::Get().mode, 0);
    EXPECT_EQ(Editor::Get().upkeepTick, sim::kClockStartTick + 200);
}

TEST(Entry, RegistersOnAttachUnregistersOnDetachAndReturnsOne) {
    sim::Host host;
    // The second argument is the reason for the call: 2 for a new thread, 1 for the library being
    // attached to the process and 0 for being detached. Only the last two may change what is
    // registered.
    EXPECT_EQ(DllMain(host.Module(), 2, nullptr), 1); // thread attach: nothing
    EXPECT_FALSE(host.ScriptRegistered());
    EXPECT_FALSE(host.keyboard().HasHandler());
    EXPECT_EQ(DllMain(host.Module(), 1, nullptr), 1);
    EXPECT_TRUE(host.ScriptRegistered());
    EXPECT_TRUE(host.keyboard().HasHandler());
    EXPECT_EQ(DllMain(host.Module(), 0, nullptr), 1);
    EXPECT_FALSE(host.ScriptRegistered());
    EXPECT_FALSE(host.keyboard().HasHandler());
}

TEST(ScriptStart, BannerStartsTheLogAndAnEarlierRunsLinesAreGone) {
    sim::Host host;
    // Stands for the log of an earlier run. Attaching leaves it alone, and it is replaced only
    // once the script runs its first frame.
    host.WriteFile("Kestrin/log.txt", "[Note] a line of the previous run\n");
    host.StartLibrary(DllMain);
    EXPECT_TRUE(host.LogLines().size() == 1); // the script has not run yet
    host.RunFrames(2);
    std::vector<std::string> lines = host.LogLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), Banner());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Note] a line of the previous run"), 0);
}

// The comparison covers everything after the banner, so any additional line fails it. Running
// three frames also shows that the message is not repeated on later passes.
TEST(ScriptStart, EmptyAutoloadFolderLogsOnlyThatNoMapWasFound) {
    sim::Host host;
    WriteWholeSettings(host);
    WriteCatalogueFiles(host);
    host.StartLibrary(DllMain);
    host.RunFrames(3);
    EXPECT_EQ(AfterBanner(host.LogLines()),
              std::vector<std::string>{"[Note] | No map found in Autoload folder."});
}

TEST(ScriptStart, MissingAutoloadFolderCountsAsEmpty) {
    sim::Host host;
    WriteWholeSettings(host);
    WriteCatalogueFiles(host);
    // Removes the parent folder, and the autoload folder with it. Start-up must neither fail nor
    // log anything different from the empty case.
    std::filesystem::remove_all(host.WorkDir() / "Kestrin/Maps");
    host.StartLibrary(DllMain);
    host.RunFrames(1);
    EXPECT_EQ(AfterBanner(host.LogLines()),
              std::vector<std::string>{"[Note] | No map found in Autoload folder."});
}

TEST(ScriptStart, AutoloadLoadsEachFileInEnumerationOrderAndReportsIt) {
    sim::Host host;
    WriteWholeSettings(host);
    WriteCatalogueFiles(host);
    // Written in the order b, a, c but expected as a, b, c, so the load order does not depend on
    // when the files were created.
    host.WriteFile("Kestrin/Maps/Autoload/b.xml", "<Map/>");
    host.WriteFile("Kestrin/Maps/Autoload/a.xml", "<Map/>");
    host.WriteFile("Kestrin/Maps/Autoload/c.xml", "<Map>"); // broken
    // A valid map one level down that is missing from the expected lines: the autoload does not
    // enter subfolders.
    host.WriteFile("Kestrin/Maps/Autoload/Sub/d.xml", "<Map/>");
    host.StartLibrary(DllMain);
    host.RunFrames(1);
    std::vector<std::string> autoload; // without the lines of the map loading itself
    // Comparing rfind at position 0 with 0 tests for a prefix. The first prefix covers both the
    // line that names a map and the line with its result.
    for (const std::string& line : AfterBanner(host.LogLines()))
        if (line.rfind("[Note] | Load", 0) == 0 || line.rfind("[Note] | Autoload", 0) == 0)
            autoload.push_back(line);
    std::vector<std::string> expected = {
        "[Note] | Autoload file found", "[Note] | Loading map :Kestrin/Maps/Autoload/a.xml",
        "[Note] | Load successfull.",   "[Note] | Loading map :Kestrin/Maps/Autoload/b.xml",
        "[Note] | Load successfull.",   "[Note] | Loading map :Kestrin/Maps/Autoload/c.xml",
        "[Note] | Load failed."};
    EXPECT_EQ(autoload, expected);
    // The broken file left the last map that loaded in place.
    EXPECT_EQ(Editor::Get().currentMapName, "Kestrin/Maps/Autoload/b.xml");
}

// All three values differ from the editor's defaults of 1, 50 and 1, so they can only have come
// from the file. RotationSpeed is the one that ends up in fineTuningSpeed.
TEST(ScriptStart, SettingsAreReadRightAfterTheirBannerLine) {
    sim::Host host;
    host.WriteFile("Kestrin/settings.xml", "<Settings>\n    <Editor Cameraspeed=\"2.5\" "
                                           "CameraFov=\"65\" RotationSpeed=\"3\" "
                                           "MenuKey=\"117\"/>\n</Settings>\n");
    host.StartLibrary(DllMain);
    host.RunFrames(1);
    EXPECT_FLOAT_EQ(Editor::Get().cameraSpeed, 2.5f);
    EXPECT_FLOAT_EQ(Editor::Get().cameraFov, 65.0f);
    EXPECT_FLOAT_EQ(Editor::Get().fineTuningSpeed, 3.0f);
}

TEST(ScriptStart, ABrokenSettingsFileIsReportedBeforeTheAutoload) {
    sim::Host broken;
    // The text breaks off inside a tag, so it cannot be parsed. The error must come first and the
    // autoload must still run, which its line at the end proves.
    broken.WriteFile("Kestrin/settings.xml", "<Settings><Editor");
    WriteCatalogueFiles(broken);
    broken.StartLibrary(DllMain);
    broken.RunFrames(1);
    std::vector<std::string> after = AfterBanner(broken.LogLines());
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(after.front().rfind("[Error]", 0), 0u) << "the settings' report comes first";
    EXPECT_EQ(after.back(), "[Note] | No map found in Autoload folder.");
}

// Each change of Num Lock has to show after a single frame, long after start-up, which proves that
// the script is still looping and yields once a frame.
TEST(ScriptStart, ScriptKeepsRunningOnePassPerFrame) {
    sim::Host host;
    host.StartLibrary(DllMain);
    host.RunFrames(10);
    // The pass reads Num Lock every frame through the hook's own call.
    host.SetNumLock(false);
    host.RunFrames(1);
    EXPECT_TRUE(Editor::Get().numLockWarning);
    host.SetNumLock(true);
    host.RunFrames(1);
    EXPECT_FALSE(Editor::Get().numLockWarning);
}

} // namespace
