// Embedding interface: a host (the editor's script checker) may include this header.
// The names a script calls and the names it makes, read from its syntax tree
// without running it, so that a host can look at every call of a file, run
// or not, before a run.
#pragma once

#include "chai/Errors.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace chai {

// A call of a name: `f(...)` (a function) or `x.f(...)` (a method), at
// the place the engine reports a failed call at: a function's "(", a
// method's ".".
struct NameCall {
    std::string name;
    FilePosition where;
    bool method = false;
};

struct ScriptNames {
    // Every call of a plain name, in the order they stand: in a branch that
    // never runs, inside a function, a lambda or a string's ${...} alike.
    // Calls of something else (a call's result, an element) are not listed.
    std::vector<NameCall> calls;
    // Every name the script makes that a call may reach: functions and
    // methods (`def`), classes, attributes (a class's `var`, `attr`, and a
    // name set through a ".": `o.f = fun() {...}`), variables, parameters,
    // captures, loop and catch variables.
    std::set<std::string> made;
    // The names given to eval_file and use as a literal string.
    std::vector<std::string> loaded;
    // The script also makes names that cannot be read from its text: it
    // calls eval, or eval_file or use with a name worked out as it runs.
    bool makes_unknown_names = false;
};

// The names of the script `text` (named `file` in errors). Throws
// exception::eval_error on a syntax error, as a run would.
ScriptNames script_names(std::string_view text, const std::string& file);

} // namespace chai
