// Library entry, static start-up and the script's start-up steps.
#include "editor/Editor.h"
#include "host/top/Entry.h"
#include "host/top/KeyboardHandler.h"
#include "host/top/PurgeTimers.h"
#include "sim/Clock.h"
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::string kDashLine = "[Note] -------------------------------------------------";

std::vector<std::string> Banner() {
    return {kDashLine, "[Note] | Starting Kestrin (Build 0115 Version 0.1.6.1)", kDashLine,
            "[Note] | Loading editor settings"};
}

std::vector<std::string> AfterBanner(const std::vector<std::string>& lines) {
    return std::vector<std::string>(lines.begin() + std::min<std::size_t>(4, lines.size()),
                                    lines.end());
}

TEST(StaticStartUp, TimersAndEditorExistBeforeTheEntryPoint) {
    // Nothing has moved the clock since the program (the library) loaded.
    EXPECT_EQ(TrainPurgeTick, sim::kClockStartTick + 10);
    EXPECT_EQ(DeletedObjectPurgeTick, sim::kClockStartTick + 200);
    EXPECT_EQ(Editor::Get().mode, 0);
    EXPECT_EQ(Editor::Get().upkeepTick, sim::kClockStartTick + 200);
}

TEST(Entry, RegistersOnAttachUnregistersOnDetachAndReturnsOne) {
    sim::Host host;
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
    host.WriteFile("Kestrin/log.txt", "[Note] a line of the previous run\n");
    host.StartLibrary(DllMain);
    EXPECT_TRUE(host.LogLines().size() == 1); // the script has not run yet
    host.RunFrames(2);
    std::vector<std::string> lines = host.LogLines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), Banner());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "[Note] a line of the previous run"), 0);
}

TEST(ScriptStart, EmptyAutoloadFolderLogsOnlyThatNoMapWasFound) {
    sim::Host host;
    host.StartLibrary(DllMain);
    host.RunFrames(3);
    EXPECT_EQ(AfterBanner(host.LogLines()),
              std::vector<std::string>{"[Note] | No map found in Autoload folder."});
}

TEST(ScriptStart, MissingAutoloadFolderCountsAsEmpty) {
    sim::Host host;
    std::filesystem::remove_all(host.WorkDir() / "Kestrin/Maps");
    host.StartLibrary(DllMain);
    host.RunFrames(1);
    EXPECT_EQ(AfterBanner(host.LogLines()),
              std::vector<std::string>{"[Note] | No map found in Autoload folder."});
}

TEST(ScriptStart, AutoloadListsTheFilesOnlyInEnumerationOrder) {
    sim::Host host;
    host.WriteFile("Kestrin/Maps/Autoload/b.xml", "<Map/>");
    host.WriteFile("Kestrin/Maps/Autoload/a.xml", "<Map/>");
    host.WriteFile("Kestrin/Maps/Autoload/Sub/c.xml", "<Map/>");
    host.StartLibrary(DllMain);
    host.RunFrames(1);
    std::vector<std::string> expected = {"[Note] | Autoload file found",
                                         "[Note] | Loading map :Kestrin/Maps/Autoload/a.xml",
                                         "[Note] | Loading map :Kestrin/Maps/Autoload/b.xml"};
    EXPECT_EQ(AfterBanner(host.LogLines()), expected);
}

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
