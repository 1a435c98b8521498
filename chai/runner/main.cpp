// chai FILE...: evaluates the files in order in one engine with the standard
// library. exit(n) ends the process with n; an uncaught error prints its
// report and exits non-zero; use() reaches the folder named by CHAI_USE_PATH.
#include "chai/ChaiScript.h"
#include "chai/Native.h"

#include <cstdlib>
#include <iostream>

namespace {

// Thrown by exit(n) so that the engine unwinds before the process ends.
struct ExitRequest {
    int code;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: chai FILE...\n";
        return 2;
    }
    chai::UsePaths use_paths;
    if (const char* p = std::getenv("CHAI_USE_PATH"))
        use_paths.push_back(p);
    try {
        chai::ChaiScript engine(chai::ModulePaths{}, use_paths);
        engine.add(chai::fun([](int code) { throw ExitRequest{code}; }), "exit");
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
