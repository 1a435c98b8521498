// Embedding interface: a host (the editor's script checker) may include this header.
// The names a script calls and the names it makes, read from its syntax tree
// without running it, so that a host can look at every call of a file, run
// or not, before a run.
#pragma once

#include "chai/Errors.h"

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace chai {

// Where a value comes from, as far as the text tells: the object of a
// method call, or what a variable is set to.
struct ValueOrigin {
    enum class Kind {
        Unknown, // anything else: an operator's result, an element, a parameter
        Literal, // a number, string, Vector, Map or range written out
        Name,    // the value of a name (`name`)
        Call,    // the result of a call of a plain name (`name(...)`)
        Method,  // the result of a method call (`x.name(...)`)
    };
    Kind kind = Kind::Unknown;
    std::string name;
    // Method: the index in ScriptNames::calls of that call (whose own
    // `object` tells where its object comes from).
    std::size_t call = 0;
};

// A call of a name: `f(...)` (a function) or `x.f(...)` (a method), at
// the place the engine reports a failed call at: a function's "(", a
// method's "."; or a name used as a value (`for_each(v, show)`), at the
// name.
struct NameCall {
    std::string name;
    FilePosition where;
    bool method = false;
    bool value = false;
    // Inside a function, a lambda or a class: it runs when that is called,
    // not where it stands among the file's own lines.
    bool in_function = false;
    // A method call: where its object comes from.
    ValueOrigin object;
};

struct ScriptNames {
    // Every call of a plain name and every name used as a value, in the
    // order they stand: in a branch that never runs, inside a function, a
    // lambda or a string's ${...} alike. Calls of something else (a call's
    // result, an element) are not listed; nor are names being declared,
    // or `this`.
    std::vector<NameCall> calls;
    // Every name the script makes that a call may reach: functions and
    // methods (`def`), classes, attributes (a class's `var`, `attr`, and a
    // name set through a ".": `o.f = fun() {...}`), variables, parameters,
    // captures, loop and catch variables.
    std::set<std::string> made;
    // The functions defined among the file's own lines (not inside a
    // function or a class) that nothing else of the file makes: where each
    // is first defined. Such a function exists only once its def has run.
    std::map<std::string, FilePosition> defined_at;
    // What each variable is set to (`var x = ...`, `x = ...`); a variable
    // declared without a value, a parameter, a capture or a loop or catch
    // variable has an Unknown origin among them.
    std::map<std::string, std::vector<ValueOrigin>> assigned;
    // The classes the script defines.
    std::set<std::string> classes;
    // The classes whose objects a method_missing of the script takes: its
    // class (`class C { def method_missing(...) }`, `def C::method_missing`)
    // or the type of its first parameter; "" for one whose first parameter
    // takes any value.
    std::set<std::string> method_missing_for;
    // The names given to eval_file and use as a literal string.
    std::vector<std::string> loaded;
    // The script also makes names that cannot be read from its text: it
    // calls eval, or eval_file or use with a name worked out as it runs.
    bool makes_unknown_names = false;
};

// The names of the script `text` (named `file` in errors). Throws
// exception::eval_error on a syntax error, or a tree past the engine's
// bounds (kMaxSyntaxNodes, kMaxSyntaxTreeBytes, kMaxTreeDepth), as a run
// would.
ScriptNames script_names(std::string_view text, const std::string& file);

// The names of the script file `path`, read and parsed as the engine reads
// and parses a file: one larger than kMaxScriptFileBytes is refused unread
// with the engine's error (eval_error), and one that cannot be read throws
// exception::file_not_found_error.
ScriptNames script_file_names(const std::string& path);

} // namespace chai
