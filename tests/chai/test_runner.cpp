// The engine's command-line runner (build/chai/chai-plain) and the standard
// library loaded as a module, on every platform (the runner at a terminal:
// test_runner_terminal.cpp).
#include "chai/ChaiScript.h"
#include "chai/Module.h"
#include "tests/chai/TempDir.h"
#include "tests/chai/Waits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <sys/wait.h>
#endif

namespace {

using namespace std::string_literals;

#ifndef _WIN32
// The exit code `timeout` gives a command it ended.
constexpr int kEndedAtTheBound = 124;
#endif

struct RunResult {
    int code;
    std::string output;
};

// Runs the runner with `args` (and its output and errors read together):
// `input`, when given, is its standard input (a file), and `usePath` its
// CHAI_USE_PATH. Windows' command line gives the output with "\r\n" line
// ends; they are read as "\n".
RunResult run_chai(const std::string& args, const std::optional<std::string>& input = {},
                   const std::string& usePath = "") {
    chai::test::TempDir scratch;
    std::string redirect;
    if (input)
        redirect = " < \"" + scratch.write("input.txt", *input) + "\"";
#ifdef _WIN32
    const std::string runner =
        std::filesystem::absolute(CHAI_RUNNER_PATH).make_preferred().string();
    // cmd.exe takes the command between the outer quotes as it stands.
    const std::string cmd = "\"\"" + runner + "\" " + args + redirect + " 2>&1\"";
    _putenv_s("CHAI_USE_PATH", usePath.c_str()); // empty: unset
    FILE* p = _popen(cmd.c_str(), "rb");
#else
    const std::string env = usePath.empty() ? "" : "CHAI_USE_PATH='" + usePath + "' ";
    // A runner that a fault leaves waiting for ever is ended past the tests'
    // bound on waits (Waits.h), so that its case fails rather than hangs.
    const std::string bound =
        "timeout -k 5 " + std::to_string(chai::test::kWaitLimit.count()) + " ";
    const std::string cmd = env + bound + CHAI_RUNNER_PATH + " " + args + redirect + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
#endif
    RunResult r{-1, {}};
    if (!p)
        return r;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p))
        r.output.append(buf, n);
#ifdef _WIN32
    r.code = _pclose(p);
    _putenv_s("CHAI_USE_PATH", "");
    r.output.erase(std::remove(r.output.begin(), r.output.end(), '\r'), r.output.end());
#else
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (r.code == kEndedAtTheBound)
        r.output += "\n(the runner did not end within " +
                    std::to_string(chai::test::kWaitLimit.count()) + " s and was ended)";
#endif
    return r;
}

// Whether the library file at `path` is loaded in this process.
bool IsLoaded(const std::string& path) {
#ifdef _WIN32
    return GetModuleHandleA(path.c_str()) != nullptr;
#else
    void* loaded = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (loaded)
        ::dlclose(loaded);
    return loaded != nullptr;
#endif
}

TEST(Runner, EvaluatesFilesInOrderInOneEngine) {
    chai::test::TempDir dir;
    auto a = dir.write("a.chai", "global shared = 40;\ndef add2(x) { x + 2 }\n");
    auto b = dir.write("b.chai", "print(add2(shared));\n");
    auto r = run_chai(a + " " + b);
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.output, "42\n");
}

// --runs N evaluates the files N times over, in order, in the one engine,
// which nothing resets between runs: a top-level var or a def made again
// fails on the second run.
TEST(Runner, RunsTheFilesAsOftenAsItIsTold) {
    chai::test::TempDir dir;
    auto a = dir.write("a.chai", "global shared = 40;\n");
    auto b = dir.write("b.chai", "print(shared + 2);\nshared = 1;\n");
    auto v = dir.write("v.chai", "var once = 1;\nprint(once);\n");
    auto d = dir.write("d.chai", "def add2(x) { x + 2 }\nprint(add2(1));\n");
    struct Case {
        std::string args;
        int code;
        std::string output;
    };
    const Case cases[] = {
        {"--runs 2 " + a + " " + b, 0, "42\n42\n"},
        {a + " " + b + " --runs=3", 0, "42\n42\n42\n"},
        {"--runs 1 " + v, 0, "1\n"},
        {"--runs 2 " + d, 1, "3\nError: \"Function redefined 'add2'\" in '" + d + "' at (1, 1)\n"},
        {"--runs 2 " + v, 1, "1\nError: \"Variable redefined 'once'\" in '" + v + "' at (1, 1)\n"},
        {"--runs 0 " + v, 2,
         "chai: --runs needs a count from 1 to 999999, not \"0\"\nusage: chai "},
        {"--runs 1000000 " + v, 2, "chai: --runs needs a count from 1 to 999999, not \"1000000\""},
        {"--runs -1 " + v, 2, "chai: --runs needs a count from 1 to 999999, not \"-1\""},
        {v + " --runs", 2, "chai: --runs needs a count of runs\nusage: chai "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const RunResult r = run_chai(c.args);
        EXPECT_EQ(r.code, c.code);
        EXPECT_EQ(r.output.rfind(c.output, 0), 0u) << r.output;
    }
}

TEST(Runner, ExitEndsTheProcessWithItsCode) {
    chai::test::TempDir dir;
    auto f = dir.write("exit.chai", "puts(\"before\");\nexit(3);\nprint(\"after\");\n");
    auto r = run_chai(f);
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.output, "before");
}

TEST(Runner, UncaughtErrorPrintsReportAndFails) {
    chai::test::TempDir dir;
    auto f = dir.write("bad.chai", "var a = 1;\nvar b = a / 0;\n");
    auto r = run_chai(f);
    EXPECT_NE(r.code, 0);
    EXPECT_NE(
        r.output.find("Error: \"Arithmetic error: divide by zero\" in '" + f + "' at (2, 11)"),
        std::string::npos)
        << r.output;
    EXPECT_NE(run_chai(dir.path() + "/missing.chai").code, 0);
}

TEST(Runner, UseReachesTheFolderOfChaiUsePath) {
    chai::test::TempDir dir;
    dir.write("lib/util.chai", "def triple(x) { x * 3 }\n");
    auto f = dir.write("main.chai", "use(\"util.chai\");\nprint(triple(5));\n");
    auto r = run_chai(f, {}, dir.path() + "/lib/");
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output, "15\n");
    EXPECT_NE(run_chai(f, {}, dir.path() + "/elsewhere/").code, 0);
}

// Input from a pipe or a file gets the results alone: the "eval> " prompt
// is for a terminal (below).
TEST(Runner, WithoutFilesEvaluatesStandardInputLineByLine) {
    auto r = run_chai("", "var a = 20\na + 22\nmissing\nexit(4)\n");
    EXPECT_EQ(r.code, 4);
    EXPECT_EQ(r.output.rfind("20\n42\n", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("Can not find object: missing"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("eval>"), std::string::npos) << r.output;
}

// An error on a line of standard input is reported with the line it stood
// on and does not end the reading; the exit status says that one failed.
TEST(Runner, StandardInputNamesTheFailingLineAndEndsNonZero) {
    struct Case {
        std::string input;
        int code;
        const char* report; // empty: none
    };
    const Case cases[] = {
        {"var a = 1\na + 1\n", 0, ""},
        {"var a = 1\nmissing\nprint(a + 1)\n", 1,
         "Error: \"Can not find object: missing\" in 'stdin, line 2' at (1, 1)"},
        {"1 / 0\n", 1, "Error: \"Arithmetic error: divide by zero\" in 'stdin, line 1' at (1, 3)"},
        {"def f(x) { x / 0 }\n\nf(2)\n", 1,
         "in 'stdin, line 1' at (1, 14)\n  from 'stdin, line 3'"},
        {"var a = (\n", 1, "in 'stdin, line 1'"},
        // A NUL or a byte that starts no character: shown, and the place
        // after it.
        {"var a = 1\nvar b = 2\0x\n"s, 1,
         "Error: \"Unexpected character '\\x00'\" in 'stdin, line 2' at (1, 10)\n"},
        {"print(1)\n\377\n", 1,
         "1\nError: \"Unexpected character '\\xff'\" in 'stdin, line 2' at (1, 1)\n"},
        // exit(n) keeps its own code, errors before it or not.
        {"missing\nexit(0)\n", 0, "in 'stdin, line 1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        auto r = run_chai("", c.input);
        EXPECT_EQ(r.code, c.code) << r.output;
        if (*c.report)
            EXPECT_NE(r.output.find(c.report), std::string::npos) << r.output;
        else
            EXPECT_EQ(r.output.find("Error"), std::string::npos) << r.output;
    }
    // The lines after a failing one still run.
    auto r = run_chai("", "missing\nprint(6 * 7)\n");
    EXPECT_NE(r.output.find("42\n"), std::string::npos) << r.output;
}

// The checker gives each file the bounds of a per-frame script in the game.
// An endless loop ends at its step budget with the game's error (the time
// budget is left out so that the steps alone decide, on any machine); a
// script longer than a frame allows runs to its end once the bounds are
// lifted.
TEST(Checker, AppliesThePerFrameBoundsUnlessTold) {
    chai::test::TempDir dir;
    auto endless = dir.write("endless.chai", "var n = 0\nwhile (true) {\n  ++n\n}\n");
    auto r = run_chai("--no-time-limit " + endless);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(
        r.output.rfind("Error: \"Run budget exceeded (1000000 steps)\" in '" + endless + "'", 0),
        0u)
        << r.output;

    // Without the flag, steps or time end it, whichever comes first.
    r = run_chai(endless);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.output.rfind("Error: \"Run budget exceeded (", 0), 0u) << r.output;

    // A million turns (more steps than a frame allows), and 9.4 MB kept
    // between runs (more than the 8 MB an entity's engine may keep).
    auto steps = dir.write("long.chai", "var n = 0\n"
                                        "for (var i = 0; i < 1000000; ++i) { ++n }\n"
                                        "print(n)\n");
    auto kept = dir.write("kept.chai", "var s = \"123456789\"\n"
                                       "while (s.size() < 9000000) { s += s }\n"
                                       "print(s.size())\n");
    r = run_chai("--no-time-limit " + steps);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("Run budget exceeded (1000000 steps)"), std::string::npos) << r.output;
    r = run_chai("--no-time-limit " + kept);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("kept between runs, at most 8388608)"), std::string::npos) << r.output;
    // A task waiting for itself works on nothing and takes no steps: its
    // wait is refused, so that the steps alone still end every script.
    auto self_wait =
        dir.write("self_wait.chai", "global g = []\nglobal go = false\n"
                                    "g.push_back(async(fun() { while (!go) {}\n  g[0].wait() }))\n"
                                    "go = true\ng[0].wait()\n");
    r = run_chai("--no-time-limit " + self_wait);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("Wait that would never end (a task waiting for itself)\" in '" +
                            self_wait + "' at (4, 7)"),
              std::string::npos)
        << r.output;
    for (const auto& file : {steps, kept}) {
        r = run_chai("--no-limits " + file);
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_EQ(r.output, file == steps ? "1000000\n" : "9437184\n");
    }
}

TEST(Checker, RefusesUnknownOptionsAndShowsItsUsage) {
    auto r = run_chai("--frames 3");
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("unknown option --frames"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--no-limits"), std::string::npos) << r.output;
    r = run_chai("--help");
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.output.find("--no-time-limit"), std::string::npos) << r.output;
}

// Options count wherever they stand, before the files or after them; after
// "--" every argument is a file, and an unknown option anywhere is refused
// before any file runs.
TEST(Checker, TakesOptionsWhereverTheyStand) {
    chai::test::TempDir dir;
    auto steps = dir.write("long.chai", "var n = 0\n"
                                        "for (var i = 0; i < 1000000; ++i) { ++n }\n"
                                        "print(n)\n");
    auto ok = dir.write("ok.chai", "print(\"ran\")\n");
    struct Case {
        std::string args;
        int code;
        std::string output; // the start of it
    };
    const Case cases[] = {
        {steps + " --no-limits", 0, "1000000\n"},
        {ok + " --no-limits " + steps, 0, "ran\n1000000\n"},
        {ok + " --no-time-limit " + steps, 1,
         "ran\nError: \"Run budget exceeded (1000000 steps)\""},
        {ok + " -- --no-limits", 1, "ran\nFile Not Found: --no-limits"},
        {ok + " --frames 3", 2, "chai: unknown option --frames\nusage: chai"},
        {ok + " --help", 0, "usage: chai"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        auto r = run_chai(c.args);
        EXPECT_EQ(r.code, c.code) << r.output;
        EXPECT_EQ(r.output.rfind(c.output, 0), 0u) << r.output;
    }
}

TEST(StdlibModule, EngineLoadsTheStandardLibraryAsAModule) {
    chai::ChaiScript e(chai::LoadStdlibModule{}, chai::ModulePaths{CHAI_MODULE_DIR});
    EXPECT_EQ(e.eval<std::string>("to_string([1, 2].size() + 1)"), "3");
    EXPECT_EQ(e.eval<int>("def f(x) : x > 1 { x * 2 } f(4)"), 8);
    auto modules = e.loaded_modules();
    ASSERT_EQ(modules.size(), 1u);
    EXPECT_EQ(modules[0], "chaiscript_stdlib-" + chai::engine_version());
    // The module list is part of the state.
    auto with_module = e.get_state();
    e.set_state(chai::ChaiScript().get_state());
    EXPECT_TRUE(e.loaded_modules().empty());
    e.set_state(with_module);
    EXPECT_EQ(e.loaded_modules().size(), 1u);
}

// Where the module paths hold no file of the standard library module, the
// engine's own copy is given under its name; a file there is loaded (and
// one that does not load is an error); a module the engine lacks must be
// found.
TEST(StdlibModule, TheEngineOffersItsOwnCopyWhereNoFileIs) {
    const std::string name = "chaiscript_stdlib-" + chai::engine_version();
    const std::string file = chai::module_file_names(name).front();
    enum class Folder { Empty, BuiltModule, BrokenFile };
    struct Case {
        const char* what;
        Folder folder;
        bool loads;
        bool file_loaded;
    };
    const Case cases[] = {
        {"no file: the engine's own copy", Folder::Empty, true, false},
        {"the built module: that file", Folder::BuiltModule, true, true},
        {"a file that is no library: an error", Folder::BrokenFile, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chai::test::TempDir dir;
        const std::filesystem::path path = std::filesystem::path(dir.path()) / file;
        if (c.folder == Folder::BuiltModule)
            std::filesystem::copy_file(std::filesystem::path(CHAI_MODULE_DIR) / file, path);
        if (c.folder == Folder::BrokenFile)
            dir.write(file, "not a library");
        if (!c.loads) {
            // The error names the file that did not load.
            try {
                chai::ChaiScript e(chai::LoadStdlibModule{}, chai::ModulePaths{dir.path()});
                ADD_FAILURE() << "a file that is no library was loaded";
            } catch (const chai::exception::load_module_error& e) {
                EXPECT_NE(std::string(e.what()).find(file), std::string::npos) << e.what();
            }
            continue;
        }
        chai::ChaiScript e(chai::LoadStdlibModule{}, chai::ModulePaths{dir.path()});
        EXPECT_EQ(e.eval<std::string>("to_string([1, 2].size() + 1)"), "3");
        EXPECT_EQ(e.loaded_modules(), std::vector<std::string>{name});
        EXPECT_EQ(IsLoaded(path.string()), c.file_loaded);
    }
    chai::test::TempDir empty;
    EXPECT_THROW(chai::load_module("chaiscript_other-1.0", {empty.path()}),
                 chai::exception::load_module_error);
}

// A file that does not load fails on every thread that tries it, and the
// threads end cleanly: the loader's error text is kept per thread (in the
// Windows build, behind dlerror) without anything a thread's end destroys.
TEST(StdlibModule, ABrokenFileFailsOnEveryThreadThatLoadsItAndTheThreadsEnd) {
    const std::string name = "chaiscript_stdlib-" + chai::engine_version();
    chai::test::TempDir dir;
    dir.write(chai::module_file_names(name).front(), "not a library");
    constexpr int kThreads = 8;
    std::vector<std::string> errors(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 4; ++round) {
                try {
                    chai::load_module(name, {dir.path()});
                    errors[t] = "loaded";
                } catch (const chai::exception::load_module_error& e) {
                    errors[t] = e.what();
                }
            }
        });
    for (std::thread& t : threads)
        t.join();
    for (const std::string& e : errors)
        EXPECT_NE(e.find(chai::module_file_names(name).front()), std::string::npos) << e;
}

} // namespace
