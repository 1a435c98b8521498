// What reading and parsing script files costs, and who pays for it: a
// script's own eval_file and use are its run's time and steps; the host's
// first load of a file is not. The trees of all parsed files together stay
// within their bound.
#include "chai/ChaiScript.h"
#include "chai/FileCache.h"
#include "chai/ScriptFile.h"
#include "tests/chai/FileWork.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using chai::FileCache;
using chai::test::Failure;
using chai::test::TreeBound;
using chai::test::Untaken;
using chai::test::UntakenFiles;
using namespace std::chrono_literals;

std::uint64_t Parses() {
    return FileCache::process().parses();
}

// At least `bytes` of comment lines: text that costs nothing to run but has
// to be read.
std::string Comments(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes)
        text += "// a comment line that costs nothing to run but has to be read\n";
    return text;
}

// A clock that stands still but for what the test adds: each opening of a
// file inside a root takes it forward by 100 ms, as a slow disk would.
struct OpeningClock final : chai::RunClock {
    static inline std::chrono::nanoseconds now_ns{0};
    std::chrono::nanoseconds now() const override { return now_ns; }
    static void Hook(const std::string&) { now_ns += 100ms; }
    OpeningClock() { chai::set_confined_open_hook(&Hook); }
    ~OpeningClock() { chai::set_confined_open_hook(nullptr); }
};

TEST(FileWork, AScriptsOwnReadingIsItsRunsTime) {
    enum class Load { Script, HostFirst, HostChanged };
    struct Case {
        const char* name;
        Load load;
        std::string script; // Load::Script: what the script runs
        bool over;
    };
    const Case cases[] = {
        {"eval_file", Load::Script, "eval_file(\"f.chai\")", true},
        {"use", Load::Script, "use(\"f.chai\")", true},
        {"the host's first load", Load::HostFirst, "", false},
        {"the host's load of the changed file", Load::HostChanged, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chai::test::TempDir dir;
        const std::string file = dir.write("f.chai", "1");
        OpeningClock clock;
        chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"},
                                chai::FileRoot{dir.path()});
        chai::Limits limits;
        limits.max_time = 50ms;
        limits.clock = &clock;
        engine.set_limits(limits);
        const std::string expected = c.over ? "Run budget exceeded (50 ms)" : "";
        switch (c.load) {
        case Load::Script:
            EXPECT_EQ(Failure([&] { engine.eval(c.script); }), expected);
            break;
        case Load::HostFirst:
            EXPECT_EQ(Failure([&] { engine.eval_file(file); }), expected);
            break;
        case Load::HostChanged:
            ASSERT_EQ(Failure([&] { engine.eval_file(file); }), "");
            dir.write("f.chai", "22");
            EXPECT_EQ(Failure([&] { engine.eval_file(file); }), expected);
            EXPECT_EQ(engine.eval_file<int>(file), 22);
            break;
        }
    }
}

TEST(FileWork, ReadingFilesIsCountedAsSteps) {
    chai::test::TempDir dir;
    const std::string text = Comments(16 * 1024);
    // Each file is read once: three hundred reads of 16 KB, some 300,000 steps.
    for (int i = 0; i < 300; ++i)
        dir.write("f" + std::to_string(i) + ".chai", text + "1\n");
    chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"},
                            chai::FileRoot{dir.path()});
    chai::Limits limits;
    limits.max_steps = 200'000;
    engine.set_limits(limits);
    EXPECT_EQ(
        Failure([&] {
            engine.eval(
                "for (var i = 0; i < 300; ++i) { eval_file(\"f\" + to_string(i) + \".chai\") }");
        }),
        "Run budget exceeded (200000 steps)");
}

// A file whose change time is finer than whole seconds is known unchanged a
// tenth of a second after its last change, without waiting out the
// modification time's coarse tick: asked for again, it is not read again.
TEST(FileWork, AFileSettlesATenthOfASecondAfterItsLastChange) {
    chai::test::TempDir dir;
    const std::string text = Comments(64 * 1024);
    dir.write("f.chai", text + "1\n");
    std::this_thread::sleep_for(150ms);
    chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"},
                            chai::FileRoot{dir.path()});
    chai::Limits limits;
    limits.max_steps = 200'000;
    engine.set_limits(limits);
    // Read once (4,097 steps); read at each call, the loop would pass its steps.
    EXPECT_EQ(
        Failure([&] { engine.eval("for (var i = 0; i < 1000; ++i) { eval_file(\"f.chai\") }"); }),
        "");
}

// A clock that moves by 20 ms at every reading. All of its time is the
// work of the one thread that runs here; reading that moves nothing.
struct SteppingClock final : chai::RunClock {
    mutable std::chrono::nanoseconds at{0};
    std::chrono::nanoseconds now() const override { return at += 20ms; }
    std::chrono::nanoseconds thread_time() const override { return at; }
};

TEST(FileWork, AParseIsCountedByItsNodesAndAStoppedOneLeavesNothing) {
    chai::test::TempDir dir;
    // Some 25,000 nodes each: about 250,000 steps to parse, a few to run.
    dir.write("steps.chai", Untaken(5000));
    dir.write("time.chai", Untaken(5000, 1));
    SteppingClock clock;
    struct Case {
        const char* name;
        std::string file;
        chai::Limits limits;
        const char* reason;
        unsigned parses; // by the engine and by another asking after it
    };
    chai::Limits steps;
    steps.max_steps = 100'000;
    chai::Limits time;
    time.max_time = 50ms;
    time.clock = &clock;
    const Case cases[] = {
        // Past its steps once the parse is done: the tree is kept.
        {"steps", "steps.chai", steps, "Run budget exceeded (100000 steps)", 1},
        // Past its time while parsing: stopped there, nothing kept.
        {"time", "time.chai", time, "Run budget exceeded (50 ms)", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
        engine.set_limits(c.limits);
        const auto before = Parses();
        const std::string script = "eval_file(\"" + c.file + "\")";
        EXPECT_EQ(Failure([&] { engine.eval(script); }), c.reason);
        chai::ChaiScript other(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
        EXPECT_EQ(other.eval<int>(script), 1);
        EXPECT_EQ(Parses() - before, c.parses);
        EXPECT_EQ(other.eval<int>(script), 1);
        EXPECT_EQ(Parses() - before, c.parses);
    }
}

// A file too large to parse is refused with the parse's own error, not the
// steps its parse took: they are looked at by the run's next step.
TEST(FileWork, AFileRefusedByTheParseGetsTheParsesError) {
    chai::test::TempDir dir;
    const std::string large(chai::kMaxSyntaxNodes + 10, ';');
    dir.write("a.chai", large);
    dir.write("b.chai", large);
    chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
    chai::Limits limits;
    limits.max_steps = 1'000'000;
    engine.set_limits(limits);
    EXPECT_EQ(Failure([&] { engine.eval("eval_file(\"a.chai\")"); }),
              "Script too large (more than " + std::to_string(chai::kMaxSyntaxNodes) +
                  " syntax nodes)");
    // Caught, the steps of the parse end the run at its next step.
    EXPECT_EQ(Failure([&] {
                  engine.eval("try { eval_file(\"b.chai\") } catch (e) { }\nvar x = 1\nx + 1\n");
              }),
              "Run budget exceeded (1000000 steps)");
}

// The host's loads of its file, the first and each after a change, are
// outside the run; a script's eval_file of a changed file is its run's.
TEST(FileWork, TheHostsLoadsAreOutsideTheRunAndAScriptsAreInside) {
    chai::test::TempDir dir;
    const std::string file = dir.write("f.chai", Untaken(5000));
    chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
    chai::Limits limits;
    limits.max_steps = 100'000;
    engine.set_limits(limits);
    EXPECT_EQ(engine.eval_file<int>(file), 1) << "the first load is not the run's";
    // Changed, it is parsed again outside the run.
    dir.write("f.chai", Untaken(5000, 1) + "2\n");
    EXPECT_EQ(engine.eval_file<int>(file), 2);
    // A script's own load of a changed file is its run's.
    dir.write("f.chai", Untaken(5000, 2));
    EXPECT_EQ(Failure([&] { engine.eval("eval_file(\"f.chai\")"); }),
              "Run budget exceeded (100000 steps)");
}

TEST(FileWork, FilesPastTheTreesBoundAreRefusedUntilThereIsRoom) {
    TreeBound bound;
    chai::test::TempDir dir;
    const std::vector<std::string> files = UntakenFiles(dir, 3, 2000);
    // Each engine keeps the tree of the file it runs.
    auto first = std::make_unique<chai::ChaiScript>();
    EXPECT_EQ(first->eval_file<int>(files[0]), 1);
    const std::int64_t tree = FileCache::tree_bytes() - bound.base;
    ASSERT_GT(tree, 2000 * 5 * 40) << "counted as allocated: some tens of bytes a node";
    const std::int64_t limit = bound.base + tree * 5 / 2;
    bound.set(limit);
    auto second = std::make_unique<chai::ChaiScript>();
    EXPECT_EQ(second->eval_file<int>(files[1]), 1);
    chai::ChaiScript third;
    const std::string refused = Failure([&] { third.eval_file(files[2]); });
    EXPECT_NE(refused.find("past their bound (" + std::to_string(limit) + " bytes"),
              std::string::npos)
        << refused;
    EXPECT_LE(FileCache::tree_bytes(), limit);
    // Asked for again unchanged: refused without reading it again.
    const auto before = Parses();
    EXPECT_EQ(Failure([&] { third.eval_file(files[2]); }), refused);
    EXPECT_EQ(Parses(), before);
    // Once an engine goes, its tree is no one's: let go for the new file.
    second.reset();
    EXPECT_EQ(third.eval_file<int>(files[2]), 1);
    EXPECT_LE(FileCache::tree_bytes(), limit);
    EXPECT_EQ(first->eval_file<int>(files[0]), 1);
}

// A file refused for want of room is not parsed again while the files that
// filled the bound are still asked for (as every script's file is at each
// editor close), even when no engine holds their trees at that moment:
// letting one of them go would only have it parsed again in turn. A tree
// not asked for since the refusal is let go for it.
TEST(FileWork, ARefusedFileTakesNoRoomFromTheFilesStillInUse) {
    TreeBound bound;
    chai::test::TempDir dir;
    const std::vector<std::string> files = UntakenFiles(dir, 3, 2000);
    FileCache& cache = FileCache::process();
    auto first = std::make_unique<chai::ChaiScript>();
    EXPECT_EQ(first->eval_file<int>(files[0]), 1);
    const std::int64_t tree = FileCache::tree_bytes() - bound.base;
    bound.set(bound.base + tree * 5 / 2);
    auto second = std::make_unique<chai::ChaiScript>();
    EXPECT_EQ(second->eval_file<int>(files[1]), 1);
    chai::ChaiScript third;
    EXPECT_NE(Failure([&] { third.eval_file(files[2]); }).find("past their bound"),
              std::string::npos);
    // The engines go, and their files are asked for again.
    first.reset();
    second.reset();
    for (int round = 0; round < 3; ++round) {
        const auto before = Parses();
        cache.get(files[0]);
        cache.get(files[1]);
        EXPECT_NE(Failure([&] { cache.get(files[2]); }).find("past their bound"),
                  std::string::npos);
        EXPECT_EQ(Parses(), before) << "round " << round << ": nothing parsed again";
    }
    // The first file is no longer asked for: its tree makes the room.
    const auto before = Parses();
    cache.get(files[1]);
    EXPECT_EQ(Failure([&] { cache.get(files[2]); }), "");
    EXPECT_EQ(Parses(), before + 1);
    EXPECT_LE(FileCache::tree_bytes(), bound.base + tree * 5 / 2);
}

// A tree fits when the trees together hold exactly the bound, and not a
// byte past it: a file refused for want of room is read again once the
// room is what it held, to the byte, and not before.
TEST(FileWork, ATreeFitsTheBoundToTheByte) {
    TreeBound bound;
    chai::test::TempDir dir;
    const std::string file = dir.write("f.chai", Untaken(500));
    bound.set(1);
    const std::string refused = Failure([&] { FileCache::process().get(file); });
    const std::string holds = "this file's holds ";
    const auto at = refused.find(holds);
    ASSERT_NE(at, std::string::npos) << refused;
    const std::int64_t held = std::stoll(refused.substr(at + holds.size()));
    ASSERT_GT(held, 0);
    const auto before = Parses();
    bound.set(bound.base + held - 1);
    EXPECT_NE(Failure([&] { FileCache::process().get(file); }).find("past their bound"),
              std::string::npos);
    EXPECT_EQ(Parses(), before) << "refused unread: no room for what it held";
    bound.set(bound.base + held);
    Failure([&] { FileCache::process().get(file); });
    EXPECT_EQ(Parses(), before + 1) << "room for what it held, to the byte: read again";
}

// Making room, the cache lets go of the trees no one holds that were asked
// for least recently first.
TEST(FileWork, TreesAreLetGoLeastRecentlyAskedFirst) {
    TreeBound bound;
    chai::test::TempDir dir;
    const std::vector<std::string> files = UntakenFiles(dir, 3, 500);
    FileCache& cache = FileCache::process();
    cache.get(files[0]);
    const std::int64_t tree = FileCache::tree_bytes() - bound.base;
    // Room for two of the three.
    bound.set(bound.base + tree * 5 / 2);
    cache.get(files[1]);
    cache.get(files[0]); // asked for again: now the more recent of the two
    const auto before = Parses();
    cache.get(files[2]);
    EXPECT_EQ(Parses(), before + 1);
    // The first is still there; the second was let go for the third.
    cache.get(files[0]);
    EXPECT_EQ(Parses(), before + 1) << "the tree asked for last was let go";
    cache.get(files[1]);
    EXPECT_EQ(Parses(), before + 2);
}

TEST(FileWork, ParsesOnSeveralThreadsShareTheRoomAndNeverPassTheBound) {
    TreeBound bound;
    chai::test::TempDir dir;
    constexpr int kThreads = 8;
    std::vector<std::string> files;
    for (int i = 0; i < kThreads; ++i)
        files.push_back(dir.write("t" + std::to_string(i) + ".chai", Untaken(2000, i)));
    std::int64_t tree = 0;
    {
        chai::ChaiScript probe;
        probe.eval_file(dir.write("probe.chai", Untaken(2000, kThreads)));
        tree = FileCache::tree_bytes() - bound.base;
    }
    // Room for about three of the eight, the probe's tree let go first.
    const std::int64_t limit = bound.base + tree * 7 / 2;
    bound.set(limit);
    std::vector<std::unique_ptr<chai::ChaiScript>> engines(kThreads);
    std::vector<std::string> failures(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            engines[i] = std::make_unique<chai::ChaiScript>();
            failures[i] = Failure([&] { engines[i]->eval_file(files[i]); });
        });
    for (auto& t : threads)
        t.join();
    int loaded = 0;
    for (const std::string& f : failures) {
        if (f.empty())
            ++loaded;
        else
            EXPECT_NE(f.find("past their bound"), std::string::npos) << f;
    }
    // Trees counted on other threads may hold a little less than the
    // probe's (what the probe's thread had to allocate for itself).
    EXPECT_GE(loaded, 3);
    EXPECT_LT(loaded, kThreads);
    EXPECT_LE(FileCache::tree_bytes(), limit);
}

TEST(FileWork, ATreeAFunctionKeepsCountsToItsEngineForAsLongAsItLives) {
    TreeBound bound;
    chai::test::TempDir dir;
    const std::string file = dir.write("lib.chai", "def kept() { 7 }\n" + Untaken(2000));
    auto engine =
        std::make_unique<chai::ChaiScript>(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
    const std::int64_t kept_before = engine->kept_bytes();
    EXPECT_EQ(engine->eval<int>("eval_file(\"lib.chai\")"), 1);
    // Kept past the run by the function `kept`: the engine's, not among the
    // process's trees.
    EXPECT_EQ(FileCache::tree_bytes(), bound.base);
    const std::int64_t tree = engine->kept_bytes() - kept_before;
    EXPECT_GT(tree, 2000 * 5 * 40);
    // No room for anything else: the tree is still in use (the function
    // `kept` is part of it), so it is neither let go nor parsed again.
    bound.set(1);
    const std::string other = dir.write("other.chai", "2");
    EXPECT_NE(Failure([&] { FileCache::process().get(other); }), "");
    const auto before = Parses();
    EXPECT_EQ(engine->eval<int>("kept()"), 7);
    FileCache::process().get(file);
    EXPECT_EQ(Parses(), before);
    // The engine gone, the tree is no one's: let go, and no longer counted.
    engine.reset();
    EXPECT_NE(Failure([&] { FileCache::process().get(other); }), "");
    EXPECT_EQ(FileCache::tree_bytes(), bound.base);
}

} // namespace

// A file found inside the root and settled is then known unchanged by a look
// at its name and at the root's (nothing opened); a change to either is
// still seen at once: the text rewritten in place with its size and
// modification time kept, the root's link pointed elsewhere, the file
// swapped for a link that leads outside.
TEST(FileWork, AFileFoundInsideIsLookedAtAgainWhenItOrTheRootChanges) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        void (*change)(const fs::path& game);
        const char* result; // the script's result, or the start of its error
        bool links;         // made with links (where they cannot be made, left out)
    };
    const Case cases[] = {
        {"rewritten in place, size and time kept",
         [](const fs::path& game) {
             const fs::path file = game / "A" / "s.chai";
             const auto modified = fs::last_write_time(file);
             std::ofstream(file, std::ios::binary | std::ios::in) << "22";
             fs::last_write_time(file, modified);
         },
         "22", false},
        {"the root's link pointed elsewhere",
         [](const fs::path& game) {
             fs::remove(game / "K");
             fs::create_directory_symlink(game / "B", game / "K");
         },
         "Script file lies outside", true},
        {"the file swapped for a link leading outside",
         [](const fs::path& game) {
             fs::remove(game / "A" / "s.chai");
             fs::create_symlink(game / "outside.chai", game / "A" / "s.chai");
         },
         "Script file lies outside", true},
    };
    for (const Case& c : cases) {
        for (const bool host : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (host ? ", the host's eval_file" : ", a script's"));
            chai::test::TempDir dir;
            const fs::path game = dir.path();
            dir.write("A/s.chai", "11");
            dir.write("B/s.chai", "33");
            dir.write("outside.chai", "44");
            // The root is a link to A (or A itself where no link can be
            // made); the file is named where it lies.
            std::error_code no_link;
            fs::create_directory_symlink(game / "A", game / "K", no_link);
            if (no_link && c.links)
                continue;
            for (const char* name : {"A/s.chai", "B/s.chai", "outside.chai"})
                fs::last_write_time(game / name, fs::last_write_time(game / name) - 1h);
            // Settled: its change time a moment in the past when it is read.
            std::this_thread::sleep_for(150ms);
            chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"},
                                    chai::FileRoot{(game / (no_link ? "A" : "K")).string()});
            const auto run = [&] {
                return host ? engine.eval_file<int>((game / "A" / "s.chai").string())
                            : engine.eval<int>("eval_file(\"A/s.chai\")");
            };
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(run(), 11);
            c.change(game);
            std::string got;
            try {
                got = std::to_string(run());
            } catch (const chai::exception::eval_error& e) {
                got = e.reason;
            }
            EXPECT_EQ(got.rfind(c.result, 0), 0u) << got;
        }
    }
}
