// The trees of script files an engine's functions keep past a run are its
// own share, counted with what it keeps between runs: an engine keeping
// too many is stopped with its own error and its declarations go, and no
// other engine's file is refused for want of the room they take.
#include "chai/ChaiScript.h"
#include "chai/FileCache.h"
#include "tests/chai/FileWork.h"
#include "tests/chai/MapKeys.h"
#include "tests/chai/TempDir.h"
#include "tests/chai/Waits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using chai::FileCache;
using chai::test::Failure;
using chai::test::TreeBound;
using chai::test::Untaken;

// A file of `lines` statements never run, whose value is a function: kept,
// the function keeps the file's tree.
std::string Library(int lines, int seed) {
    return Untaken(lines, seed) + "fun() { 2 }\n";
}

std::unique_ptr<chai::ChaiScript> Engine(const chai::test::TempDir& dir, std::size_t max_kept,
                                         std::uint64_t max_steps = 0) {
    auto engine =
        std::make_unique<chai::ChaiScript>(chai::ModulePaths{}, chai::UsePaths{dir.path() + "/"});
    chai::Limits limits;
    limits.max_kept = max_kept;
    limits.max_steps = max_steps;
    engine->set_limits(limits);
    return engine;
}

// Script text that keeps the functions of lib0.chai to lib<count - 1>.chai
// in `kept`.
std::string KeepLibraries(int count) {
    return "for (var i = 0; i < " + std::to_string(count) +
           "; ++i) {\n"
           "    kept.push_back(eval_file(\"lib\" + to_string(i) + \".chai\"))\n"
           "}\n";
}

// The bytes of the tree of `file`, kept by a function of an engine of its own.
std::int64_t KeptTree(const chai::test::TempDir& dir, const std::string& file) {
    auto engine = Engine(dir, std::size_t{1} << 30);
    const std::int64_t before = engine->kept_bytes();
    engine->eval("var f = eval_file(\"" + file + "\")");
    return engine->kept_bytes() - before;
}

TEST(KeptTrees, AnEngineKeepingTooManyIsStoppedAndWhatItDeclaredGoes) {
    TreeBound bound;
    chai::test::TempDir dir;
    for (int i = 0; i < 10; ++i)
        dir.write("lib" + std::to_string(i) + ".chai", Library(300, i));
    const std::int64_t tree = KeptTree(dir, "lib0.chai");
    ASSERT_GT(tree, 300 * 5 * 40);
    auto engine = Engine(dir, static_cast<std::size_t>(tree * 5 / 2));
    const std::string reason =
        Failure([&] { engine->eval("var kept = []\n" + KeepLibraries(10)); });
    EXPECT_EQ(reason.rfind("Memory budget exceeded (", 0), 0u) << reason;
    EXPECT_NE(reason.find(" of them in the syntax trees of script files its functions keep)"),
              std::string::npos)
        << reason;
    // Its declarations gone, so are its trees: it runs again within its share.
    EXPECT_LT(engine->kept_bytes(), tree);
    EXPECT_EQ(engine->eval<int>("1"), 1);
    // The trees no one keeps are the process's again, and let go when
    // room is needed.
    EXPECT_GT(FileCache::tree_bytes(), bound.base);
    bound.set(bound.base + 1);
    FileCache::let_go_over_bound();
    EXPECT_EQ(FileCache::tree_bytes(), bound.base);
}

// An engine stopped by a bound keeps no share from that moment: the trees
// its functions still hold count among the process's at once, whether its
// own run went past the bound or one of its tasks did after the run ended.
TEST(KeptTrees, AStoppedEngineGivesItsShareBackAtOnce) {
    struct Row {
        const char* name;
        const char* stopping; // run after the tree is kept
        bool run_fails;       // the run itself ends with the stop
    };
    const Row rows[] = {
        {"its run", "while (true) {}", true},
        {"its task", "async(fun() { while (true) {} }); 1", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TreeBound bound;
        chai::test::TempDir dir;
        dir.write("lib.chai", Library(300, 4));
        const std::int64_t tree = KeptTree(dir, "lib.chai");
        ASSERT_GT(tree, 300 * 5 * 40);
        auto engine = Engine(dir, std::size_t{1} << 30, 200'000);
        engine->eval("var f = eval_file(\"lib.chai\")");
        ASSERT_GE(engine->kept_bytes(), tree * 9 / 10)
            << "the engine's function keeps the tree as its share";
        const std::int64_t process = FileCache::tree_bytes();
        const std::string reason = Failure([&] { engine->eval(r.stopping); });
        if (r.run_fails) {
            EXPECT_EQ(reason, "Run budget exceeded (200000 steps)");
        } else {
            EXPECT_EQ(reason, "");
            ASSERT_TRUE(chai::test::wait_until([&] { return engine->running_tasks() == 0; }))
                << "the task was never stopped";
        }
        // Stopped: no share, though `f` still holds the tree.
        EXPECT_LT(engine->kept_bytes(), tree / 10);
        EXPECT_GE(FileCache::tree_bytes(), process + tree * 9 / 10);
    }
}

// A run that ends with an error of its own while its engine keeps more
// than its bound is not stopped for the bound (its error is the one
// reported), but the engine keeps no share: the trees its functions keep
// count among the process's until its next run finds it past its bound.
TEST(KeptTrees, ARunPastItsShareEndingWithItsOwnErrorLeavesNoShare) {
    TreeBound bound;
    chai::test::TempDir dir;
    for (int i = 0; i < 4; ++i)
        dir.write("lib" + std::to_string(i) + ".chai", Library(300, 30 + i));
    const std::int64_t tree = KeptTree(dir, "lib0.chai");
    ASSERT_GT(tree, 300 * 5 * 40);
    auto engine = Engine(dir, static_cast<std::size_t>(tree * 5 / 2));
    engine->eval("var kept = []");
    const std::int64_t process = FileCache::tree_bytes(); // lib0's tree among them
    const std::string reason = Failure([&] { engine->eval(KeepLibraries(4) + "\"a\" - 1\n"); });
    EXPECT_EQ(reason.rfind("Error with function dispatch for function '-'", 0), 0u) << reason;
    EXPECT_LT(engine->kept_bytes(), tree / 10) << "a share past the room left was counted";
    // The three trees parsed, beside lib0's: all the process's.
    EXPECT_GE(FileCache::tree_bytes() - process, tree * 3 * 9 / 10);
    EXPECT_EQ(Failure([&] { engine->eval("1"); }).rfind("Memory budget exceeded (", 0), 0u);
}

// The file an engine's host runs is the host's, within the process's
// trees: the functions it defines keep its tree, and that is no part of
// the engine's share however large the file is; a file of the script's own
// that the host's file runs is.
TEST(KeptTrees, TheHostsOwnFileIsNotTheEnginesShare) {
    TreeBound bound;
    chai::test::TempDir dir;
    const std::string own = dir.write("own.chai", Untaken(300, 7) + "def twice(x) { x + x }\n"
                                                                    "var held = fun() { 3 }\n"
                                                                    "twice(2)\n");
    dir.write("lib.chai", Untaken(300, 8) + "def thrice(x) { x * 3 }\n");
    const std::int64_t tree = KeptTree(dir, "lib.chai");
    ASSERT_GT(tree, 300 * 5 * 40);
    auto engine = Engine(dir, static_cast<std::size_t>(tree / 4));
    EXPECT_EQ(chai::boxed_cast<int>(engine->eval_file(own)), 4);
    EXPECT_LT(engine->kept_bytes(), tree / 4) << "the host's file was counted to the engine";
    EXPECT_EQ(engine->eval<int>("twice(held())"), 6);
    // The same file run by the script itself is its own: over the share.
    EXPECT_EQ(Failure([&] {
                  engine->eval("eval_file(\"lib.chai\")");
              }).rfind("Memory budget exceeded (", 0),
              0u);
}

// Under a tight bound every new tree makes the cache let go of others while
// it is parsed: each tree still counts all it holds, wherever it counts
// (the engine's share for a tree its functions keep, the process's trees
// for one only cached), however much of the others went meanwhile.
TEST(KeptTrees, ATreeParsedWhileOthersAreLetGoCountsAllItHolds) {
    TreeBound bound;
    chai::test::TempDir dir;
    for (int i = 0; i < 3; ++i) {
        dir.write("lib" + std::to_string(i) + ".chai", Library(300, i));
        dir.write("a" + std::to_string(i) + ".chai", Untaken(300, 10 + i));
        dir.write("b" + std::to_string(i) + ".chai", Untaken(300, 20 + i));
    }
    dir.write("ref.chai", Library(300, 9));
    const std::int64_t tree = KeptTree(dir, "ref.chai");
    ASSERT_GT(tree, 300 * 5 * 40);
    // Room for two trees and a half: once two are cached, each new one
    // finds room only by letting go of one of them as it is parsed.
    const std::int64_t limit = bound.base + tree * 5 / 2;
    bound.set(limit);
    auto engine = Engine(dir, std::size_t{1} << 30);
    engine->eval("var kept = []");
    struct Step {
        const char* file;
        bool kept; // by a function of the engine; else only cached
    };
    // The tree of the reference, no longer kept, is cached at the start.
    const Step steps[] = {{"a0", false},  {"lib0", true}, {"a1", false}, {"b1", false},
                          {"lib1", true}, {"b0", false},  {"a2", false}, {"lib2", true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.file);
        const std::string file = "eval_file(\"" + std::string(step.file) + ".chai\")";
        const std::int64_t before = engine->kept_bytes();
        if (step.kept) {
            engine->eval("kept.push_back(" + file + ")");
            EXPECT_GE(engine->kept_bytes() - before, tree * 9 / 10);
        } else {
            EXPECT_EQ(engine->eval<int>(file), 1);
            // It and the one cached before, each counted whole.
            EXPECT_GE(FileCache::tree_bytes() - bound.base, tree * 2 * 9 / 10);
        }
        EXPECT_LE(FileCache::tree_bytes(), limit);
    }
}

// Engines keeping and letting go of library trees at random, beside their
// own files: an engine's own file is never refused while its share is
// within its bound, the process's trees stay within theirs, and all trees
// together within that and each engine's share.
TEST(KeptTrees, NoEnginesFileIsRefusedForTheTreesOthersKeep) {
    TreeBound bound;
    chai::test::TempDir dir;
    constexpr int kEngines = 6;
    constexpr int kLibraries = 8;
    for (int i = 0; i < kLibraries; ++i)
        dir.write("lib" + std::to_string(i) + ".chai", Library(100, i));
    const std::int64_t tree = KeptTree(dir, "lib0.chai");
    std::vector<std::string> own(kEngines);
    int edits[kEngines] = {};
    const auto write_own = [&](int e) {
        own[e] = dir.write("own" + std::to_string(e) + ".chai",
                           Untaken(30, 100 + e * 100 + edits[e]++) + "3\n");
    };
    for (int e = 0; e < kEngines; ++e)
        write_own(e);
    // Each engine may keep two trees; the process's trees hold every
    // engine's own file (two while one is loaded again after an edit) and
    // one library tree in use by a run.
    const auto max_kept = static_cast<std::size_t>(tree * 5 / 2);
    const std::int64_t own_tree = tree / 2;
    const std::int64_t limit = bound.base + (kEngines + 1) * own_tree + tree * 3 / 2;
    std::vector<std::unique_ptr<chai::ChaiScript>> engines;
    for (int e = 0; e < kEngines; ++e) {
        engines.push_back(Engine(dir, max_kept));
        engines[e]->eval("var kept = []");
    }
    bound.set(limit);
    chai::test::Rng rng(61);
    int refused_own = 0;
    int stopped = 0;
    // A stopped engine is let go and a fresh one takes its place, as the
    // game's host does: nothing a stopped script held stays.
    const auto renew = [&](int e) {
        engines[e] = Engine(dir, max_kept);
        engines[e]->eval("var kept = []");
    };
    for (int step = 0; step < 600; ++step) {
        const int e = static_cast<int>(rng.below(kEngines));
        chai::ChaiScript& engine = *engines[e];
        const std::int64_t share = engine.kept_bytes();
        SCOPED_TRACE("step " + std::to_string(step) + ", engine " + std::to_string(e));
        switch (rng.below(5)) {
        case 0:
        case 1: {
            const std::string lib = "lib" + std::to_string(rng.below(kLibraries)) + ".chai";
            const std::string f =
                Failure([&] { engine.eval("kept.push_back(eval_file(\"" + lib + "\"))"); });
            EXPECT_EQ(f.find("past their bound"), std::string::npos) << f;
            stopped += !f.empty();
            if (!f.empty())
                renew(e);
            break;
        }
        case 2: {
            // Letting go of one may still leave the engine past its share.
            const bool all = rng.below(2) == 0;
            const std::string f = Failure([&] {
                engine.eval(all ? "kept.clear()" : "if (!kept.empty()) { kept.pop_back() }");
            });
            if (all) {
                EXPECT_EQ(f, "");
            }
            if (!f.empty())
                renew(e);
            break;
        }
        case 3:
            write_own(e);
            [[fallthrough]];
        case 4: {
            const std::string f = Failure([&] { engine.eval_file(own[e]); });
            if (share <= static_cast<std::int64_t>(max_kept)) {
                EXPECT_EQ(f, "");
                refused_own += !f.empty();
            }
            if (!f.empty())
                renew(e);
            break;
        }
        }
        EXPECT_LE(FileCache::tree_bytes(), limit);
        std::int64_t shares = 0;
        for (const auto& other : engines)
            shares += other->kept_bytes();
        // Each engine's share is within its bound, but for what one run adds
        // before it is stopped (a library tree) and the few values it keeps.
        EXPECT_LE(FileCache::tree_bytes() + shares,
                  limit + kEngines * (static_cast<std::int64_t>(max_kept) + tree));
    }
    EXPECT_EQ(refused_own, 0);
    EXPECT_GT(stopped, 0) << "some engine went past its share";
}

} // namespace
