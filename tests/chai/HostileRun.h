// Running hostile scripts: the outcome of a script as one line of text, so
// that tables of cases can name what each must end in.
#pragma once

#include "chai/ChaiScript.h"

#include <string>

namespace chai::test {

// Limits small enough for tests to reach them quickly.
inline Limits small_limits() {
    Limits l;
    l.max_steps = 2'000'000;
    l.max_memory = std::size_t{64} << 20;
    l.max_size = 100'000;
    return l;
}

// "= <text of the result>", "error: <reason>" for an eval_error,
// "budget: <reason>" for a budget_error, or "thrown" for an uncaught throw.
inline std::string outcome(const std::string& script, const Limits& limits = Limits{}) {
    ChaiScript engine;
    engine.set_limits(limits);
    engine.set_print_handler([](const std::string&) {});
    try {
        Value v = engine.eval(script);
        engine.add(v, "result__");
        return "= " + engine.eval<std::string>("to_string(result__)");
    } catch (const exception::budget_error& e) {
        return "budget: " + e.reason;
    } catch (const exception::eval_error& e) {
        return "error: " + e.reason;
    } catch (const ThrownValue&) {
        return "thrown";
    }
}

// text repeated n times
inline std::string times(const std::string& text, int n) {
    std::string s;
    s.reserve(text.size() * static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        s += text;
    return s;
}

} // namespace chai::test
