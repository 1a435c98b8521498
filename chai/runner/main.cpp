// chai [--no-limits | --no-time-limit] FILE...: the script checker. It
// evaluates the files in order in one engine with the standard library,
// each file a run with the bounds a host gives a per-frame script
// (frame_script_limits: steps, time, memory), so a script that would be
// stopped in the host is stopped here with the same error. Options count
// wherever they stand (up to a "--", after which every argument is a
// file); an unknown one is refused before anything runs. exit(n) ends the
// process with n; an uncaught error prints its report and exits non-zero; a
// script's eval_file() and use() reach the folder named by CHAI_USE_PATH.
// Without files it reads statements from standard input, one line at a
// time, prints each result or error (naming the input "stdin, line N"),
// and ends non-zero when any line failed.
#include "chai/ChaiScript.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: chai [--no-limits | --no-time-limit] [--] [FILE...]\n"
    "Evaluates the files in order in one engine; without files, reads statements\n"
    "from standard input, one line at a time. Each file (or line) runs with the\n"
    "bounds a game's entity script gets per frame: 1,000,000 steps, 50 ms of\n"
    "evaluation, 512 MB made and 8 MB kept between runs; a script past one ends\n"
    "with the game's error. Options count wherever they stand; after \"--\" every\n"
    "argument is a file.\n"
    "  --no-limits      no step, time or memory bound (the bounds on nesting and\n"
    "                   on the size of one container or string stay)\n"
    "  --no-time-limit  no time bound: a runaway script ends by its steps alone,\n"
    "                   the same way on every machine\n"
    "exit(n) ends with n; an uncaught error prints its report and ends with 1\n"
    "(reading standard input: at its end, when any line failed).\n"
    "A script's eval_file() and use() reach the folder CHAI_USE_PATH names\n"
    "(default: the working folder).\n";

// Thrown by exit(n) so that the engine unwinds before the process ends.
struct ExitRequest {
    int code;
};

// Each line is a run of its own, its errors named "stdin, line N". An error
// does not end the reading; it makes the exit status 1 at the end.
int interactive(chai::ChaiScript& engine) {
    std::string line;
    bool failed = false;
    for (long number = 1; std::cout << "eval> " << std::flush, std::getline(std::cin, line);
         ++number) {
        try {
            chai::Value v = engine.eval(line, "stdin, line " + std::to_string(number));
            if (!v.is_undef() && !v.is<chai::VoidType>()) {
                engine.add(v, "__last__");
                std::cout << engine.eval<std::string>("to_string(__last__)") << '\n';
            }
        } catch (const chai::exception::eval_error& e) {
            std::cout << e.pretty_print();
            failed = true;
        } catch (const ExitRequest&) {
            throw;
        } catch (const std::exception& e) {
            std::cout << e.what() << '\n';
            failed = true;
        }
    }
    return failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    chai::Limits limits = chai::frame_script_limits();
    std::vector<std::string> files;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!options || arg.size() < 2 || arg[0] != '-') {
            files.emplace_back(arg);
        } else if (arg == "--") {
            options = false;
        } else if (arg == "--no-limits") {
            limits = chai::Limits{};
            limits.max_memory = SIZE_MAX;
            limits.max_kept = SIZE_MAX;
        } else if (arg == "--no-time-limit") {
            limits.max_time = std::chrono::milliseconds(0);
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return EXIT_SUCCESS;
        } else {
            std::cerr << "chai: unknown option " << arg << '\n' << kUsage;
            return 2;
        }
    }
    chai::UsePaths use_paths;
    if (const char* p = std::getenv("CHAI_USE_PATH"))
        use_paths.push_back(p);
    try {
        chai::ChaiScript engine(chai::ModulePaths{}, use_paths);
        engine.set_limits(limits);
        engine.add(chai::fun([](int code) { throw ExitRequest{code}; }), "exit");
        if (files.empty())
            return interactive(engine);
        for (const std::string& file : files)
            engine.eval_file(file);
    } catch (const ExitRequest& e) {
        return e.code;
    } catch (const chai::exception::eval_error& e) {
        std::cout << e.pretty_print();
        std::cout.flush();
        return EXIT_FAILURE;
    } catch (const std::exception& e) {
        std::cout << e.what() << '\n';
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
