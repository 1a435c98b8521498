/*
 * Reads a command line, evaluates the named files or standard input, and turns the outcome into an
 * exit status. read_arguments() gives either the settings for the work or a status that ends the
 * program at once, so a wrong option is refused before a script starts. With Setup::engine set,
 * each file gets its own engine and a failure only marks the end status; otherwise the files share
 * one engine and the first failure ends the work. Both ways hand over to interactive() when no
 * file is named.
 */
#include "chai/runner/Runner.h"

#include "chai/HeapCount.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <variant>
#include <vector>

namespace chai::runner {

namespace {

// These figures are plain text. The bounds in force come from Setup::limits and the options, so a
// change there has to be repeated here by hand.
constexpr const char* kAbout =
    "Evaluates the files in order; without files, reads statements from standard\n"
    "input, one line at a time. Each run of a file (or a line) has the bounds a\n"
    "game's entity script gets per frame: 1,000,000 steps, 50 ms of work,\n"
    "512 MB made and 8 MB kept between runs; a script past one ends with the\n"
    "game's error. Options count wherever they stand; after \"--\" every argument\n"
    "is a file.\n";

constexpr const char* kOptions =
    "  --runs N         runs each file N times in its engine, as the game runs a\n"
    "                   script once a frame\n"
    "  --no-limits      no step, time or memory bound (the bounds on nesting and\n"
    "                   on the size of one container or string stay)\n"
    "  --no-time-limit  no time bound: a runaway script ends by its steps alone,\n"
    "                   the same way on every machine\n";

constexpr const char* kOwnEngine =
    "All files run in one engine. exit(n) ends with n; an uncaught error prints\n"
    "its report and ends with 1 (reading standard input: at its end, when any\n"
    "line failed). A script's eval_file() and use() reach the folder\n"
    "CHAI_USE_PATH names (default: the working folder).\n";

constexpr const char* kEnginePerFile =
    "Each file runs in an engine of its own; an uncaught error prints its report,\n"
    "the next file is checked, and the end status is 1 (reading standard input:\n"
    "at its end, when any line failed).\n";

// Thrown by exit(n) so that the engine unwinds before the process ends.
struct ExitRequest {
    // ExitRequest does not derive from std::exception, so handlers for that type let it pass up to
    // run_in_own_engine(), which returns this code.
    int code;
};

std::string shown(const Setup& setup, const std::string& text) {
    // The hook may be unset, and calling an empty std::function throws, hence the test.
    return setup.shown ? setup.shown(text) : text;
}

// Each line is a run of its own, its errors named "stdin, line N". An error
// does not end the reading; it makes the exit status 1 at the end. The
// prompt is for a person at a terminal: input from a file or a pipe gets
// the results alone.
int interactive(ChaiScript& engine, const Setup& setup) {
    const bool prompt = isatty(STDIN_FILENO) != 0;
    std::string line;
    bool failed = false;
    for (long number = 1;; ++number) {
        if (prompt)
            std::cout << "eval> " << std::flush;
        if (!std::getline(std::cin, line))
            break;
        try {
            Value v = engine.eval(line, "stdin, line " + std::to_string(number));
            // An undefined or void result prints nothing and leaves __last__ as it was.
            if (!v.is_undef() && !v.is<VoidType>()) {
                engine.add(v, "__last__");
                // The conversion is itself a script evaluation. If it throws, the handlers below
                // report it and the line counts as failed, though its own statement had succeeded.
                std::cout << engine.eval<std::string>("to_string(__last__)") << '\n';
            }
        } catch (const exception::eval_error& e) {
            std::cout << shown(setup, e.pretty_print());
            failed = true;
        } catch (const ExitRequest&) {
            throw;
        } catch (const std::exception& e) {
            std::cout << shown(setup, e.what()) << '\n';
            failed = true;
        }
    }
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace

std::string usage(const Setup& setup) {
    return "usage: chai " + setup.synopsis +
           "[--runs N] [--no-limits | --no-time-limit] [--] [FILE...]\n" + setup.about + kAbout +
           setup.options + kOptions + (setup.engine ? kEnginePerFile : kOwnEngine);
}

namespace {

// The command line, read.
struct Arguments {
    Limits limits;
    int runs = 1;
    bool runs_given = false; // by --runs
    std::vector<std::string> files;
};

// --runs N or --runs=N: the count of arguments taken, -1 when wrong.
int runs_option(std::string_view arg, const char* next, Arguments& read, std::string& error) {
    constexpr std::string_view option = "--runs";
    std::string_view value;
    int taken = 0;
    if (arg == option) {
        // The next argument is taken as the count whatever it looks like: "--runs --no-limits" is
        // refused as a bad count.
        if (next == nullptr) {
            error = "--runs needs a count of runs";
            return -1;
        }
        value = next;
        taken = 2;
    } else if (arg.starts_with(option) && arg.size() > option.size() && arg[option.size()] == '=') {
        value = arg.substr(option.size() + 1);
        taken = 1;
    } else {
        // Zero lets the caller offer the argument to the program's own options. A longer name that
        // merely starts with "--runs" ends here too.
        return 0;
    }
    // At most six digits: no count can overflow.
    int count = 0;
    const bool digits = !value.empty() && value.size() <= 6 &&
                        value.find_first_not_of("0123456789") == std::string_view::npos;
    // Text that is not all digits leaves count at 0, so the one test below refuses it together
    // with a real zero. "042" goes through 0, 4 and 42 and is accepted.
    for (char c : digits ? value : std::string_view())
        count = count * 10 + (c - '0');
    if (count < 1) {
        error = "--runs needs a count from 1 to 999999, not \"" + std::string(value) + "\"";
        return -1;
    }
    read.runs = count;
    read.runs_given = true;
    return taken;
}

// The arguments, or the exit status of a wrong command line or --help.
std::variant<Arguments, int> read_arguments(int argc, char** argv, const Setup& setup) {
    Arguments read;
    // The program's settings are the starting point and options overwrite them in order, so the
    // last --runs wins.
    read.limits = setup.limits;
    read.runs = setup.runs;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const char* next = i + 1 < argc ? argv[i + 1] : nullptr;
        std::string error;
        int taken = 0;
        // A lone "-" and an empty argument count as files, as does everything after "--".
        if (!options || arg.size() < 2 || arg[0] != '-') {
            read.files.emplace_back(arg);
        } else if (arg == "--") {
            options = false;
        } else if (arg == "--no-limits") {
            // No budgets; where time is read and how tasks start stay the
            // program's.
            Limits none;
            none.clock = setup.limits.clock;
            none.task_thread_start = setup.limits.task_thread_start;
            none.task_thread_end = setup.limits.task_thread_end;
            none.max_memory = SIZE_MAX;
            none.max_kept = SIZE_MAX;
            // This replaces the limits as a whole, including what an earlier option changed in
            // them.
            read.limits = none;
        } else if (arg == "--no-time-limit") {
            // Zero stands for no time bound; the step and memory bounds stay as they are.
            read.limits.max_time = std::chrono::milliseconds(0);
        } else if (arg == "--help" || arg == "-h") {
            std::cout << usage(setup);
            return EXIT_SUCCESS;
        } else if ((taken = runs_option(arg, next, read, error)) != 0 ||
                   (setup.option && (taken = setup.option(arg, next, error)) != 0)) {
            // A negative count, from either reader, means that error holds the reason. Since it is
            // not 0, a bad --runs never reaches the program's own options.
            if (taken < 0) {
                std::cerr << "chai: " << error << '\n' << usage(setup);
                return 2;
            }
            // The loop's ++i steps over the option itself, so only its value is skipped here:
            // "--runs 3" takes 2 and adds 1, "--runs=3" takes 1 and adds 0.
            i += taken - 1;
        } else {
            std::cerr << "chai: unknown option " << arg << '\n' << usage(setup);
            return 2;
        }
    }
    return read;
}

// Prints an uncaught failure as the program shows it.
void print_failure(const Setup& setup) {
    try {
        // Rethrows the exception being handled to sort it by type, so this may be called only from
        // inside a catch block; elsewhere it would terminate the program.
        throw;
    } catch (const exception::eval_error& e) {
        std::cout << shown(setup, e.pretty_print());
    } catch (const std::exception& e) {
        std::cout << shown(setup, e.what()) << '\n';
    }
    std::cout.flush();
}

// Every file in an engine the program makes for it, `runs` times.
int run_each_in_its_engine(const Arguments& read, const Setup& setup) {
    if (read.files.empty()) {
        std::unique_ptr<Engine> engine = setup.engine("", read.limits);
        // The engine is readied once, so all lines of the input share its state.
        return interactive(engine->prepare_run(), setup);
    }
    bool failed = false;
    bool passed = false;
    for (const std::string& file : read.files) {
        int ran = 0;
        try {
            std::unique_ptr<Engine> engine = setup.engine(file, read.limits);
            const FileCheck check = engine->check(file);
            // The report is printed even when the check refuses the file.
            std::cout << check.report;
            if (!check.run) {
                failed = true;
                if (setup.report_runs)
                    std::cout << shown(setup, file) << ": not run\n";
                continue;
            }
            while (ran < read.runs) {
                // Counted before the run, so that a failure names the run it happened in: when the
                // second of three throws, the line reads "run 2 of 3 failed".
                ++ran;
                engine->run_file(file);
            }
            if (setup.report_runs)
                std::cout << shown(setup, file) << ": " << ran << " of " << read.runs
                          << (read.runs == 1 ? " run" : " runs") << " passed\n";
            passed = true;
        } catch (const std::exception&) {
            print_failure(setup);
            failed = true;
            if (setup.report_runs)
                std::cout << shown(setup, file) << ": run " << ran << " of " << read.runs
                          << " failed\n";
        }
    }
    // One file that passed is enough for the hint, even if others failed.
    if (setup.report_runs && passed && !read.runs_given)
        std::cout << setup.runs_hint;
    std::cout.flush();
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

// Every file in the runner's own engine, in order, `runs` times over.
int run_in_own_engine(const Arguments& read, const Setup& setup) {
    UsePaths use_paths;
    if (const char* p = std::getenv("CHAI_USE_PATH"))
        use_paths.push_back(p);
    try {
        ChaiScript engine(ModulePaths{}, use_paths);
        // The program's names are added before the options' limits are set and before exit is
        // defined.
        if (setup.prepare)
            setup.prepare(engine);
        engine.set_limits(read.limits);
        engine.add(fun([](int code) { throw ExitRequest{code}; }), "exit");
        if (read.files.empty())
            return interactive(engine, setup);
        // The whole list is repeated, not each file: two runs of a and b go a, b, a, b, and later
        // files see what earlier ones left in the engine.
        for (int run = 0; run < read.runs; ++run)
            for (const std::string& file : read.files)
                engine.eval_file(file);
    } catch (const ExitRequest& e) {
        return e.code;
    } catch (const std::exception&) {
        print_failure(setup);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

} // namespace

int run(int argc, char** argv, const Setup& setup) {
    keep_heap_top();
    const std::variant<Arguments, int> read = read_arguments(argc, argv, setup);
    // The test is for which alternative is held, not for its value: the 0 of --help ends the
    // program too.
    if (const int* status = std::get_if<int>(&read))
        return *status;
    const Arguments& arguments = std::get<Arguments>(read);
    return setup.engine ? run_each_in_its_engine(arguments, setup)
                        : run_in_own_engine(arguments, setup);
}

} // namespace chai::runner
