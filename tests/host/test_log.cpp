// The log file: emptied by the first use of a run, one whole line per write,
// bounded in line length and file size.
#include "entities/library/WorldFunctions.h"
#include "host/Log.h"
#include "sim/Host.h"

#include <gtest/gtest.h>

#include <cstdio>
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

TEST(Log, LongMessagesAreCutAtACharacterAndSaySo) {
    sim::Host host;
    Logger& log = Logger::Get();
    Logger::Write(log, Note, std::string(10000, 'x'));
    // "a" and then two-byte characters: the bound falls inside one.
    std::string accented = "a";
    for (int i = 0; i < 3000; ++i)
        accented += "\xC3\xA9";
    Logger::Write(log, Warning, accented);
    Logger::Write(log, Error, std::string(kMaxLogMessageBytes, 'y'));
    std::vector<std::string> lines = host.LogLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "[Note] " + std::string(kMaxLogMessageBytes, 'x') +
                            " ... (6000 more bytes not written)");
    EXPECT_EQ(lines[1], "[Warning] " + accented.substr(0, kMaxLogMessageBytes - 1) + " ... (" +
                            std::to_string(accented.size() - (kMaxLogMessageBytes - 1)) +
                            " more bytes not written)");
    EXPECT_EQ(lines[2], "[Error] " + std::string(kMaxLogMessageBytes, 'y'))
        << "at the bound: whole";
}

// Control bytes reach the file only as \xNN, whichever write they come
// through (a script's text may hold any byte); a newline still starts a
// line, and the bound counts the escaped text.
TEST(Log, ControlBytesAreWrittenEscaped) {
    using namespace std::string_literals;
    sim::Host host;
    Logger& log = Logger::Get();
    struct Case {
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        {"lib.chai\0../../outside.chai"s, "[Note] lib.chai\\x00../../outside.chai"},
        {"a\rb\tc\x1b[2J\x7f\x01", "[Note] a\\x0db\\x09c\\x1b[2J\\x7f\\x01"},
        // The last control byte, and the first byte that is none (a space).
        {"unit\x1f"
         "sep end",
         "[Note] unit\\x1fsep end"},
        {"caf\xC3\xA9 \\x00 stays", "[Note] caf\xC3\xA9 \\x00 stays"},
    };
    for (const Case& c : cases)
        Logger::Write(log, Note, c.text);
    Logger::Write(log, Warning, "first\0"s, "\0second"s);
    Logger::Write(log, Error, "two\nlines\0"s);
    scriptlib::Log("from a script\0\x1b"s);
    // Escapes are whole at the bound: 1,000 fit, the rest is counted in
    // bytes of the message.
    Logger::Write(log, Note, std::string(1500, '\0'));
    Logger::Write(log, Note, "x" + std::string(1500, '\a'));

    std::vector<std::string> expected;
    for (const Case& c : cases)
        expected.push_back(c.line);
    expected.push_back("[Warning] first\\x00\\x00second");
    expected.push_back("[Error] two");
    expected.push_back("lines\\x00");
    expected.push_back("[[Chaiscript]] from a script\\x00\\x1b");
    auto repeated = [](const std::string& unit, int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += unit;
        return out;
    };
    expected.push_back("[Note] " + repeated("\\x00", 1000) + " ... (500 more bytes not written)");
    expected.push_back("[Note] x" + repeated("\\x07", 999) + " ... (501 more bytes not written)");
    std::vector<std::string> lines = host.LogLines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i] == expected[i]) << "line " << i << ": " << lines[i].substr(0, 80);
    // AsLogged shows a text as the log writes it (without the bound).
    for (const Case& c : cases)
        EXPECT_EQ("[Note] " + AsLogged(c.text), c.line);
    EXPECT_EQ(AsLogged("two\nlines\0"s), "two\nlines\\x00");
    EXPECT_EQ(AsLogged(std::string(1500, '\0')), repeated("\\x00", 1500));
    // Nothing but newlines below 0x20 in the file itself.
    const std::string raw = host.ReadFile("Kestrin/log.txt");
    for (char ch : raw) {
        const unsigned char u = static_cast<unsigned char>(ch);
        ASSERT_TRUE((u >= 0x20 && u != 0x7F) || u == '\n') << static_cast<int>(u);
    }
}

// A script's Log line goes through the logger: whole lines beside the
// logger's own from other threads, and the same bound on its length.
TEST(Log, ScriptLinesTakeTheLoggersLockAndBounds) {
    sim::Host host;
    Logger& log = Logger::Get();
    constexpr int kLines = 300;
    std::thread script([] {
        for (int i = 0; i < kLines; ++i)
            scriptlib::Log(std::string(200, 's') + " #" + std::to_string(i));
    });
    std::thread editor([&log] {
        for (int i = 0; i < kLines; ++i)
            Logger::Write(log, Note, std::string(200, 'e') + " #", i);
    });
    script.join();
    editor.join();
    scriptlib::Log(std::string(50000, 'z'));
    std::vector<std::string> lines = host.LogLines();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(2 * kLines + 1));
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& l = lines[i];
        const bool fromScript = l.rfind("[[Chaiscript]] ", 0) == 0;
        const std::size_t start = fromScript ? 15 : 7;
        ASSERT_TRUE(fromScript || l.rfind("[Note] ", 0) == 0) << l;
        EXPECT_EQ(l.find_first_not_of(fromScript ? 's' : 'e', start), start + 200) << l;
    }
    EXPECT_LE(lines.back().size(), kMaxLogMessageBytes + 64);
    EXPECT_NE(lines.back().find("more bytes not written)"), std::string::npos);
}

// Past its bound the log becomes log.old.txt and a new log.txt goes on: the
// newest lines are kept, every line whole, nothing in between lost.
TEST(Log, AFullLogMovesToTheOldFileAndGoesOn) {
    sim::Host host;
    Logger& log = Logger::Get();
    const std::string body(3000, 'b');
    const long perLine = static_cast<long>(std::string("[Note] #0000 ").size() + body.size() + 1);
    const int firstFull = static_cast<int>(kMaxLogFileBytes / perLine) + 1;
    auto text = [&](int i) {
        char number[16];
        std::snprintf(number, sizeof number, "%04d", i);
        return std::string("#") + number + " " + body;
    };
    for (int i = 0; i < firstFull + 10; ++i)
        Logger::Write(log, Note, text(i));
    const auto old = host.WorkDir() / "Kestrin/log.old.txt";
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(static_cast<long>(std::filesystem::file_size(old)), kMaxLogFileBytes);
    std::vector<std::string> current = host.LogLines();
    ASSERT_EQ(current.size(), 11u);
    EXPECT_EQ(current.front(), "[Note] " + text(firstFull - 1));
    EXPECT_EQ(current.back(), "[Note] " + text(firstFull + 9));
    const std::string previous = host.ReadFile("Kestrin/log.old.txt");
    EXPECT_EQ(previous.rfind("[Note] " + text(0), 0), 0u);
    EXPECT_NE(previous.find(text(firstFull - 2) + "\n"), std::string::npos);
    // The next time the old file is replaced by the newer one.
    for (int i = 0; i < firstFull; ++i)
        Logger::Write(log, Note, text(i));
    const std::string replaced = host.ReadFile("Kestrin/log.old.txt");
    EXPECT_EQ(replaced.rfind("[Note] " + text(firstFull - 1), 0), 0u);
}

} // namespace
