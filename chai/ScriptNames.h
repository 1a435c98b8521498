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

// A call of a name: `f(...)` (a function) or `x.f(...)` (a method), or a
// name used as a value (`for_each(v, show)`), at the name, where the
// engine reports a failed call (Node::name_place).
struct NameCall {
    std::string name;
    FilePosition where;
    bool method = false;
    bool value = false;
    // Inside a function, a lambda or a class: it runs when that is called,
    // not where it stands among the file's own lines.
    bool in_function = false;
    // Inside a method of a class (`def m()` in its body, `def C::m()`), not
    // in a lambda there: the class, whose object is `this`; else empty.
    std::string in_class;
    // A method call: where its object comes from.
    ValueOrigin object;
    // A call: the arguments it gives, a method's object not among them; -1
    // for a name used as a value.
    int arguments = -1;
};

// A function the script defines with `def`: a plain function, a method of a
// class (`def m()` in its class, `def C::m()`) or a class's constructor (a
// method named after its class).
struct DefinedFunction {
    std::string name;
    std::string class_name; // empty for a plain function
    // The parameters as written: "a", or "int a" for a typed one.
    std::vector<std::string> params;
    FilePosition where;
    // Written inside its class's body (a class without a constructor there
    // gets one without parameters).
    bool in_class = false;

    bool constructor() const { return !class_name.empty() && name == class_name; }
    // The arguments a call gives it, a method's object counted: a call of
    // another count fails at dispatch.
    int arity() const {
        return static_cast<int>(params.size()) + (class_name.empty() || constructor() ? 0 : 1);
    }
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
    // Every function, method and constructor it defines, in the order they
    // stand.
    std::vector<DefinedFunction> defs;
    // The attributes it gives objects: a class's `var`, `auto` and `attr`,
    // a name set through a "." (`o.name = ...`, `this.name += 1`), a
    // string written out as a key (`o["name"]`: a Dynamic_Object's
    // attribute), and the inner parts of a namespace named by a literal
    // (`namespace("a.b")`).
    std::set<std::string> attributes;
    // The attributes of each class: those its body declares (`var`, `auto`,
    // `attr`), `attr C::name`, and those its methods set through `this.`.
    std::map<std::string, std::set<std::string>> class_attributes;
    // Every attribute read (`o.name` that is no call and no assignment's
    // target), with the object it is read from, in the order they stand.
    std::vector<NameCall> reads;
    // Names the script makes as values rather than with def or class:
    // variables, parameters, captures, loop and catch variables. A call of
    // one may reach a function the text does not show.
    std::set<std::string> values;
    // The script names a namespace with a name worked out as it runs: its
    // attributes cannot all be read from the text.
    bool makes_unknown_attributes = false;
    // The script sets an element by a key worked out as it runs
    // (`x[key] = ...`): on a Dynamic_Object or an object of a class that
    // sets an attribute of that name.
    bool sets_computed_keys = false;
    // The classes whose objects a method_missing of the script takes: its
    // class (`class C { def method_missing(...) }`, `def C::method_missing`)
    // or the type of its first parameter; "" for one whose first parameter
    // takes any value.
    std::set<std::string> method_missing_for;
    // The names given to eval_file and use as a literal string.
    std::vector<std::string> loaded;
    // The script also makes names that cannot be read from its text: it
    // calls eval with a text worked out as it runs, or eval_file or use
    // with a name worked out as it runs. What an eval of a string written
    // out makes (`eval("var total = 0")`) is read from that string and
    // counted among the names above (a def there as standing at the eval);
    // its calls are not listed: whether they run depends on what the
    // script has made by then (`try { eval("total") } catch (e) { ... }`).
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
