// The log file: emptied by the first use of a run, one whole line per write.
#include "host/Log.h"
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <thread>

namespace {

TEST(Log, FirstUseEmptiesTheFileOfTheEarlierRun) {
    sim::Host host;
    host.WriteFile("Kestrin/log.txt", "[Note] first run\n");
    Logger& log = Logger::Get();
    EXPECT_EQ(host.ReadFile("Kestrin/log.txt"), "");
    Logger::Write(log, Note, "second run");
    Logger& again = Logger::Get(); // later uses keep what is there
    EXPECT_EQ(&again, &log);
    EXPECT_EQ(host.LogLines(), std::vector<std::string>{"[Note] second run"});
}

TEST(Log, LineFormatsOfTheFourWrites) {
    sim::Host host;
    Logger& log = Logger::Get();
    Logger::Write(log, Note, "| Autoload file found");
    Logger::Write(log, Warning, "x", -5);
    Logger::Write(log, Error, "| Loading map :", "Kestrin/Maps/a.xml");
    Logger::Write(log, Warning, "Model dont exist hash:", static_cast<std::uint32_t>(-1554000000));
    Logger::Write(log, Note, "ends with newline\n");
    Logger::Write(log, 7, "unknown level");
    std::vector<std::string> expected = {"[Note] | Autoload file found",
                                         "[Warning] x-5",
                                         "[Error] | Loading map :Kestrin/Maps/a.xml",
                                         "[Warning] Model dont exist hash:2740967296",
                                         "[Note] ends with newline",
                                         "",
                                         "[Error] unknown level"};
    EXPECT_EQ(host.LogLines(), expected);
}

TEST(Log, MissingFolderMakesWritesDoNothing) {
    sim::Host host;
    std::filesystem::remove_all(host.WorkDir() / "Kestrin");
    Logger& log = Logger::Get();
    Logger::Write(log, Note, "nowhere to go");
    EXPECT_FALSE(std::filesystem::exists(host.WorkDir() / "Kestrin"));
}

TEST(Log, WritesFromSeveralThreadsStayWholeLines) {
    sim::Host host;
    Logger& log = Logger::Get();
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&log, t] {
            std::string text = "thread " + std::to_string(t) + " " + std::string(120, 'a' + t);
            for (int i = 0; i < kLines; ++i)
                Logger::Write(log, Note, text + " #", i);
        });
    for (auto& th : threads)
        th.join();
    std::vector<std::string> lines = host.LogLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    std::set<std::string> distinct(lines.begin(), lines.end());
    EXPECT_EQ(distinct.size(), lines.size());
    for (const std::string& line : lines) {
        ASSERT_EQ(line.rfind("[Note] thread ", 0), 0u) << line;
        char fill = line[14] - '0' + 'a';
        EXPECT_EQ(line.find_first_not_of(fill, 16), line.find(" #")) << line;
    }
}

} // namespace
