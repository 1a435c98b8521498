#include "chai/runner/Runner.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace chai::runner {

namespace {

constexpr const char* kAbout =
    "Evaluates the files in order in one engine; without files, reads statements\n"
    "from standard input, one line at a time. Each file (or line) runs with the\n"
    "bounds a game's entity script gets per frame: 1,000,000 steps, 50 ms of\n"
    "evaluation, 512 MB made and 8 MB kept between runs; a script past one ends\n"
    "with the game's error. Options count wherever they stand; after \"--\" every\n"
    "argument is a file.\n";

constexpr const char* kOptions =
    "  --no-limits      no step, time or memory bound (the bounds on nesting and\n"
    "                   on the size of one container or string stay)\n"
    "  --no-time-limit  no time bound: a runaway script ends by its steps alone,\n"
    "                   the same way on every machine\n";

constexpr const char* kEnd =
    "exit(n) ends with n; an uncaught error prints its report and ends with 1\n"
    "(reading standard input: at its end, when any line failed).\n"
    "A script's eval_file() and use() reach the folder CHAI_USE_PATH names\n"
    "(default: the working folder).\n";

// Thrown by exit(n) so that the engine unwinds before the process ends.
struct ExitRequest {
    int code;
};

std::string shown(const Setup& setup, const std::string& text) {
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
            if (!v.is_undef() && !v.is<VoidType>()) {
                engine.add(v, "__last__");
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
    return "usage: chai " + setup.synopsis + "[--no-limits | --no-time-limit] [--] [FILE...]\n" +
           setup.about + kAbout + setup.options + kOptions + kEnd;
}

int run(int argc, char** argv, const Setup& setup) {
    Limits limits = frame_script_limits();
    std::vector<std::string> files;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string error;
        int taken = 0;
        if (!options || arg.size() < 2 || arg[0] != '-') {
            files.emplace_back(arg);
        } else if (arg == "--") {
            options = false;
        } else if (arg == "--no-limits") {
            limits = Limits{};
            limits.max_memory = SIZE_MAX;
            limits.max_kept = SIZE_MAX;
        } else if (arg == "--no-time-limit") {
            limits.max_time = std::chrono::milliseconds(0);
        } else if (arg == "--help" || arg == "-h") {
            std::cout << usage(setup);
            return EXIT_SUCCESS;
        } else if (setup.option &&
                   (taken = setup.option(arg, i + 1 < argc ? argv[i + 1] : nullptr, error)) != 0) {
            if (taken < 0) {
                std::cerr << "chai: " << error << '\n' << usage(setup);
                return 2;
            }
            i += taken - 1;
        } else {
            std::cerr << "chai: unknown option " << arg << '\n' << usage(setup);
            return 2;
        }
    }
    UsePaths use_paths;
    if (const char* p = std::getenv("CHAI_USE_PATH"))
        use_paths.push_back(p);
    try {
        ChaiScript engine(ModulePaths{}, use_paths);
        if (setup.prepare)
            setup.prepare(engine);
        engine.set_limits(limits);
        engine.add(fun([](int code) { throw ExitRequest{code}; }), "exit");
        if (files.empty())
            return interactive(engine, setup);
        for (const std::string& file : files)
            engine.eval_file(file);
    } catch (const ExitRequest& e) {
        return e.code;
    } catch (const exception::eval_error& e) {
        std::cout << shown(setup, e.pretty_print());
        std::cout.flush();
        return EXIT_FAILURE;
    } catch (const std::exception& e) {
        std::cout << shown(setup, e.what()) << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

} // namespace chai::runner
