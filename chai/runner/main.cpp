// chai FILE...: evaluates the files in order in one engine with the standard
// library. exit(n) ends the process with n; an uncaught error prints its
// report and exits non-zero; use() reaches the folder named by CHAI_USE_PATH.
// Without files it reads statements from standard input, one line at a time,
// and prints each result.
#include "chai/ChaiScript.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// Thrown by exit(n) so that the engine unwinds before the process ends.
struct ExitRequest {
    int code;
};

int interactive(chai::ChaiScript& engine) {
    std::string line;
    while (std::cout << "eval> " << std::flush, std::getline(std::cin, line)) {
        try {
            chai::Value v = engine.eval(line);
            if (!v.is_undef() && !v.is<chai::VoidType>()) {
                engine.add(v, "__last__");
                std::cout << engine.eval<std::string>("to_string(__last__)") << '\n';
            }
        } catch (const chai::exception::eval_error& e) {
            std::cout << e.pretty_print();
        } catch (const ExitRequest&) {
            throw;
        } catch (const std::exception& e) {
            std::cout << e.what() << '\n';
        }
    }
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    chai::UsePaths use_paths;
    if (const char* p = std::getenv("CHAI_USE_PATH"))
        use_paths.push_back(p);
    try {
        chai::ChaiScript engine(chai::ModulePaths{}, use_paths);
        engine.add(chai::fun([](int code) { throw ExitRequest{code}; }), "exit");
        if (argc < 2)
            return interactive(engine);
        for (int i = 1; i < argc; ++i)
            engine.eval_file(argv[i]);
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
