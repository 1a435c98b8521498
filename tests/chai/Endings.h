// How a run ended, for tables of scripts that must end at one of their
// budgets: the reason of its budget error and where it was stopped, or what
// else it ended with.
#pragma once

#include "chai/ChaiScript.h"

#include <string>

namespace chai::test {

struct Ending {
    // The budget error's reason, "eval_error: " and another error's reason,
    // or "no error".
    std::string reason;
    int line = 0;
    int column = 0;
};

inline Ending ending_of(ChaiScript& engine, const std::string& script) {
    try {
        engine.eval(script);
        return {"no error"};
    } catch (const exception::budget_error& e) {
        return {e.reason, e.start_position.line, e.start_position.column};
    } catch (const exception::eval_error& e) {
        return {"eval_error: " + e.reason, e.start_position.line, e.start_position.column};
    }
}

// The same in a fresh engine with `limits`.
inline Ending ending_of(const std::string& script, const Limits& limits) {
    ChaiScript engine;
    engine.set_limits(limits);
    return ending_of(engine, script);
}

} // namespace chai::test
