// The log file is never opened through a link: one planted at its name
// neither has its target emptied at start nor receives the run's lines.
#include "host/Log.h"
#include "host/LogFileOpen.h"
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(LogLink, ALinkAtTheLogsNameIsReplacedAndItsTargetKept) {
    sim::Host host;
    host.WriteFile("precious.txt", "do not empty me\n");
    std::filesystem::remove(host.WorkDir() / "Kestrin/log.txt");
    std::filesystem::create_symlink(host.WorkDir() / "precious.txt",
                                    host.WorkDir() / "Kestrin/log.txt");
    Logger& log = Logger::Get();
    Logger::Write(log, Note, "first line");
    EXPECT_EQ(host.ReadFile("precious.txt"), "do not empty me\n");
    EXPECT_FALSE(std::filesystem::is_symlink(host.WorkDir() / "Kestrin/log.txt"));
    EXPECT_EQ(host.LogLines(), std::vector<std::string>{"[Note] first line"});
}

TEST(LogLink, AppendingRefusesALinkPlantedDuringTheRun) {
    sim::Host host;
    const std::filesystem::path dir = host.WorkDir();
    host.WriteFile("precious.txt", "kept\n");
    std::FILE* fresh = OpenLogFile((dir / "own.txt").c_str(), true);
    ASSERT_NE(fresh, nullptr);
    std::fclose(fresh);
    std::filesystem::create_symlink(dir / "precious.txt", dir / "link.txt");
    EXPECT_EQ(OpenLogFile((dir / "link.txt").c_str(), false), nullptr);
    EXPECT_EQ(host.ReadFile("precious.txt"), "kept\n");
    std::FILE* own = OpenLogFile((dir / "own.txt").c_str(), false);
    ASSERT_NE(own, nullptr);
    std::fputs("line\n", own);
    std::fclose(own);
    EXPECT_EQ(host.ReadFile("own.txt"), "line\n");
}

} // namespace
