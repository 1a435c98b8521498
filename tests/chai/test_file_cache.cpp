// Script files are parsed once per process and shared by every engine that
// runs them; a change to the file, and only a change, parses it again.
#include "chai/ChaiScript.h"
#include "chai/FileCache.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <vector>

namespace {

using chai::FileCache;

std::uint64_t Parses() {
    return FileCache::process().parses();
}

TEST(FileCache, EnginesShareOneParseOfAFile) {
    chai::test::TempDir dir;
    std::string file = dir.write("shared.chai", "def twice(x) { x * 2 }\ntwice(21)\n");
    const auto before = Parses();
    std::vector<std::unique_ptr<chai::ChaiScript>> engines;
    for (int i = 0; i < 3; ++i) {
        engines.push_back(std::make_unique<chai::ChaiScript>());
        EXPECT_EQ(engines.back()->eval_file<int>(file), 42);
    }
    // Functions a shared tree defines stay usable in each engine.
    for (auto& e : engines)
        EXPECT_EQ(e->eval<int>("twice(5)"), 10);
    // The same file reached from a script, by its own path.
    chai::ChaiScript user(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
    std::string canonical = std::filesystem::canonical(file).string();
    chai::ChaiScript direct;
    EXPECT_EQ(direct.eval_file<int>(canonical), 42);
    EXPECT_EQ(user.eval<int>("eval_file(\"shared.chai\")"), 42);
    EXPECT_EQ(Parses() - before, canonical == file ? 1u : 2u);
    EXPECT_EQ(FileCache::process().get(file), FileCache::process().get(file));
}

TEST(FileCache, AChangedFileIsParsedAgainAndAnUnchangedOneIsNot) {
    chai::test::TempDir dir;
    std::string file = dir.write("v.chai", "11");
    chai::ChaiScript e;
    EXPECT_EQ(e.eval_file<int>(file), 11);
    auto before = Parses();
    // Rewritten at once with the same size: the clock tick may be the same,
    // the content is not.
    dir.write("v.chai", "22");
    EXPECT_EQ(e.eval_file<int>(file), 22);
    EXPECT_EQ(Parses() - before, 1u);
    // Touched without a change: the same tree.
    auto tree = FileCache::process().get(file);
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) +
                                               std::chrono::seconds(5));
    EXPECT_EQ(FileCache::process().get(file), tree);
    EXPECT_EQ(e.eval_file<int>(file), 22);
    EXPECT_EQ(Parses() - before, 1u);
    // Long unchanged: the size and time alone tell, and a new size is seen.
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) -
                                               std::chrono::hours(1));
    EXPECT_EQ(FileCache::process().get(file), tree);
    dir.write("v.chai", "333");
    EXPECT_EQ(e.eval_file<int>(file), 333);
    EXPECT_EQ(Parses() - before, 2u);
}

// A file rewritten in place with text of the same size, its modification
// time then set back to the one it had: the size, the time and the inode
// are all as the cache saw them, and the new text still runs. Whether the
// old time is a moment ago (a second write within the clock's tick) or an
// hour ago (a tool that keeps the times of the files it writes).
TEST(FileCache, ARewriteKeepingSizeAndTimeIsSeen) {
    struct Case {
        const char* name;
        std::chrono::seconds age; // of the modification time the file keeps
    };
    const Case cases[] = {{"within the tick", std::chrono::seconds(0)},
                          {"an hour old", std::chrono::seconds(3600)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chai::test::TempDir dir;
        std::string file = dir.write("same.chai", "11");
        if (c.age.count() > 0)
            std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - c.age);
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        const auto modified = std::filesystem::last_write_time(file);
        chai::ChaiScript e;
        EXPECT_EQ(e.eval_file<int>(file), 11);
        EXPECT_EQ(e.eval_file<int>(file), 11);

        dir.write("same.chai", "22");
        std::filesystem::last_write_time(file, modified);
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        ASSERT_EQ(after.st_ino, before.st_ino) << "rewritten in place";
        ASSERT_EQ(after.st_size, before.st_size);
        ASSERT_EQ(std::filesystem::last_write_time(file), modified);

        EXPECT_EQ(e.eval_file<int>(file), 22);
        EXPECT_EQ(chai::ChaiScript().eval_file<int>(file), 22) << "a fresh engine";
    }
}

TEST(FileCache, AFailedParseIsRememberedUntilTheFileChanges) {
    chai::test::TempDir dir;
    std::string file = dir.write("bad.chai", "var ok = 1\nvar = ;\n");
    chai::ChaiScript e(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
    const auto before = Parses();
    std::vector<std::string> reports;
    for (int i = 0; i < 3; ++i) {
        try {
            e.eval_file(file);
            ADD_FAILURE() << "parsed";
        } catch (const chai::exception::eval_error& err) {
            reports.push_back(err.pretty_print());
            EXPECT_EQ(err.start_position.line, 2);
        }
    }
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_EQ(reports[0], reports[2]);
    EXPECT_EQ(Parses() - before, 1u);
    dir.write("bad.chai", "var ok = 1\nok + 1\n");
    EXPECT_EQ(e.eval_file<int>(file), 2);
    EXPECT_EQ(Parses() - before, 2u);
}

TEST(FileCache, FilesOverTheSizeLimitAreRefusedUnread) {
    chai::test::TempDir dir;
    std::string file = dir.write("huge.chai", "");
    // A sparse file: its size is known without writing its bytes.
    std::filesystem::resize_file(file, chai::kMaxScriptFileBytes + 1);
    const std::string reason = "Script file too large (" +
                               std::to_string(chai::kMaxScriptFileBytes + 1) + " bytes, at most " +
                               std::to_string(chai::kMaxScriptFileBytes) + ")";
    const auto before = Parses();
    chai::ChaiScript e(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
    try {
        e.eval_file(file);
        ADD_FAILURE() << "read";
    } catch (const chai::exception::eval_error& err) {
        EXPECT_EQ(err.reason, reason);
        EXPECT_EQ(err.filename, file);
    }
    for (const char* script : {"eval_file(\"huge.chai\")", "use(\"huge.chai\")"}) {
        try {
            e.eval(script);
            ADD_FAILURE() << script;
        } catch (const chai::exception::eval_error& err) {
            EXPECT_EQ(err.reason, reason) << script;
        }
    }
    EXPECT_EQ(Parses() - before, 0u);
}

TEST(FileCache, ReadingStopsPastTheBoundWhateverTheSizeWas) {
    chai::test::TempDir dir;
    std::string file = dir.write("grown.chai", "0123456789");
    EXPECT_EQ(chai::read_file(file, 10), "0123456789");
    try {
        chai::read_file(file, 9);
        ADD_FAILURE() << "read past the bound";
    } catch (const chai::exception::eval_error& err) {
        EXPECT_EQ(err.filename, file);
    }
    EXPECT_THROW(chai::read_file(dir.path() + "/missing.chai"),
                 chai::exception::file_not_found_error);
}

// The first run to load a file does not pay for its tree: a literal far
// larger than the run's memory budget is parsed, and read without a copy.
TEST(FileCache, ParsingIsOutsideTheRunsMemoryBudget) {
    chai::test::TempDir dir;
    const size_t big = chai::kMaxScriptFileBytes / 2;
    std::string file = dir.write("big.chai", "\"" + std::string(big, 'x') + "\".size()\n");
    chai::Limits small;
    small.max_memory = big / 2;
    chai::ChaiScript host;
    host.set_limits(small);
    EXPECT_EQ(host.eval_file<size_t>(file), big);
    dir.write("big2.chai", "\"" + std::string(big, 'y') + "\".size()\n");
    chai::ChaiScript script(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
    script.set_limits(small);
    EXPECT_EQ(script.eval<size_t>("eval_file(\"big2.chai\")"), big);
    // A copy of it is the run's own, and counted.
    std::string copies = dir.write("big3.chai", "var t = \"" + std::string(big, 'z') + "\"\n");
    EXPECT_THROW(host.eval_file(copies), chai::exception::budget_error);
}

// Values a shared tree holds are constants: no engine's script changes what
// another engine's run of the same file sees.
TEST(FileCache, ScriptsCannotChangeTheSharedTree) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"var s = \"ab\"; s += \"c\"; s", "abc"},
        {"def f() { \"ab\" } var t = f(); t.push_back('c'); f() + t", "ababc"},
        {"var x = 1; x += 41; to_string(x)", "42"},
        // Literals of one int value share one constant.
        {"def one() { 1 } var c = one(); ++c; var d = 1; d *= 5;"
         " to_string(c) + to_string(d) + to_string(one()) + to_string(1)",
         "2511"},
        {"var v = [1, 2]; v.push_back(3); to_string(v)", "[1, 2, 3]"},
        {"var m = [\"k\": \"v\"]; m[\"k\"] += \"w\"; m[\"k\"]", "vw"},
        {"def g() { -1.5 } var d = g(); d *= 2.0; to_string(d) + to_string(g())", "-3-1.5"},
        {"def h() { \"ab\" } var r = 0; try { h() += \"c\" } catch (e) { r = 1 }"
         " to_string(r) + h()",
         "1ab"},
    };
    chai::test::TempDir dir;
    for (const Case& c : cases) {
        std::string file = dir.write("shared.chai", c.script);
        for (int engine = 0; engine < 3; ++engine) {
            chai::ChaiScript e;
            EXPECT_EQ(e.eval_file<std::string>(file), c.expected) << c.script;
        }
    }
}

TEST(FileCache, EnginesOnSeveralThreadsRunOneTreeAtOnce) {
    chai::test::TempDir dir;
    std::string file = dir.write("count.chai", "var total = 0\n"
                                               "for (var i = 0; i < 200; ++i) { total += i % 7 }\n"
                                               "var s = \"n\" + to_string(total)\n"
                                               "s\n");
    const auto before = Parses();
    std::vector<std::thread> threads;
    std::vector<int> good(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                chai::ChaiScript e;
                good[t] += e.eval_file<std::string>(file) == "n594" ? 1 : 0;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(good, std::vector<int>(4, 25));
    EXPECT_EQ(Parses() - before, 1u);
}

} // namespace
