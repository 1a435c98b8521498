// Embedding interface: a host (the editor) may include this header.
// The command-line runner of script files, shared by the engine's own runner
// (chai/runner/main.cpp) and by a host's program that gives the engine names
// of its own first (the editor's script checker, checker/main.cpp).
//
// run() evaluates the files in order in one engine with the standard
// library, each file a run with the bounds a host gives a per-frame script
// (frame_script_limits: steps, time, memory), so a script that would be
// stopped in the host is stopped here with the same error. Options count
// wherever they stand (up to a "--", after which every argument is a file);
// an unknown one is refused before anything runs, with exit status 2.
// exit(n) ends the process with n; an uncaught error prints its report and
// gives 1; a script's eval_file() and use() reach the folder named by
// CHAI_USE_PATH. Without files it reads statements from standard input, one
// line at a time (with an "eval> " prompt when it is a terminal), prints each
// result or error (naming the input "stdin, line N"), and gives 1 when any
// line failed.
#pragma once

#include "chai/ChaiScript.h"

#include <functional>
#include <string>
#include <string_view>

namespace chai::runner {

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
    // Readies the engine before anything runs (the host's names).
    std::function<void(ChaiScript&)> prepare;
    // The text of an error as printed (as it is when not set).
    std::function<std::string(const std::string&)> shown;
};

// The usage as --help prints it.
std::string usage(const Setup& setup);

// The whole program: the exit status.
int run(int argc, char** argv, const Setup& setup);

} // namespace chai::runner
