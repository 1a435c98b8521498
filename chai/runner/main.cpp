// chai [--no-limits | --no-time-limit] FILE...: the engine's own runner,
// with the standard library and no names of a host (chai/runner/Runner.h).
// The editor's script checker, which knows the game's names, is
// checker/main.cpp.
#include "chai/runner/Runner.h"

int main(int argc, char** argv) {
    return chai::runner::run(argc, argv, {});
}
