// Embedding interface: a host (the editor) may include this header.
// The command-line runner of script files, shared by the engine's own runner
// (chai/runner/main.cpp) and by a host's program that makes the engines
// itself (the editor's script checker, checker/main.cpp).
//
// run() evaluates the files in order, each run with the bounds a host gives
// a per-frame script (frame_script_limits: steps, time, memory), so a script
// that would be stopped in the host is stopped here with the same error.
// Each file runs `runs` times (--runs N), as a host runs a script once a
// frame in the same engine. Options count wherever they stand (up to a
// "--", after which every argument is a file); an unknown one is refused
// before anything runs, with exit status 2. An uncaught error prints its
// report and gives 1. Without files it reads statements from standard input,
// one line at a time (with an "eval> " prompt when it is a terminal), prints
// each result or error (naming the input "stdin, line N"), and gives 1 when
// any line failed.
//
// Without a program's engine (Setup::engine), all files run in one engine
// the runner makes, with the standard library, exit(n) (which ends the
// process with n), and a script's eval_file() and use() reaching the folder
// named by CHAI_USE_PATH.
#pragma once

#include "chai/ChaiScript.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace chai::runner {

// What a program's look at a file before its runs found.
struct FileCheck {
    // Printed before the runs (empty: nothing).
    std::string report;
    // False: the file fails without a run ("FILE: not run").
    bool run = true;
};

// An engine a program made for a file, as its host would run the file in.
class Engine {
public:
    virtual ~Engine() = default;
    // A look at the file before its first run (by default none).
    virtual FileCheck check(const std::string& /*file*/) { return {}; }
    // Readies the engine for the next run (the host's steps before it
    // evaluates the file) and gives it.
    virtual ChaiScript& prepare_run() = 0;
    // One run of the file as the host runs it (by default: readied, then
    // evaluated).
    virtual void run_file(const std::string& file) { prepare_run().eval_file(file); }
};

// What a program adds to the runner's own options and work.
struct Setup {
    // The program's options in the usage line ("[--entity KIND] "), a text
    // before the runner's own lines of the usage, and the lines of its
    // options after them.
    std::string synopsis;
    std::string about;
    std::string options;
    // An argument that starts with "-" and is none of the runner's options,
    // and the argument after it (nullptr at the end): the count of arguments
    // it takes (1, or 2 with a value), 0 when it is no option of the
    // program, -1 when it is wrong (`error` says why).
    std::function<int(std::string_view arg, const char* next, std::string& error)> option;
    // Readies the runner's own engine before anything runs (names of the
    // program's own).
    std::function<void(ChaiScript&)> prepare;
    // Makes the engine a file runs in, with the limits the options give
    // (the file "" for standard input). Set: every file runs in an engine of
    // its own, there is no exit(), and `prepare` is not used.
    std::function<std::unique_ptr<Engine>(const std::string& file, const Limits& limits)> engine;
    // The limits of a run before the options change them.
    Limits limits = frame_script_limits();
    // How often each file runs unless --runs says otherwise.
    int runs = 1;
    // After the files, one line says how many runs of each ran and whether
    // the last failed ("FILE: 2 of 2 runs passed", "FILE: run 2 of 2
    // failed", "FILE: not run" when the engine's check refused it).
    bool report_runs = false;
    // Printed once after the last file's line when a file passed every run
    // and --runs did not give the count (empty: nothing).
    std::string runs_hint;
    // The text of an error as printed (as it is when not set).
    std::function<std::string(const std::string&)> shown;
};

// The usage as --help prints it.
std::string usage(const Setup& setup);

// The whole program: the exit status.
int run(int argc, char** argv, const Setup& setup);

} // namespace chai::runner
