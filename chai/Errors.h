// Embedding interface: a host (the editor) may include this header.
// The exceptions the engine raises towards its host and inside scripts.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace chai {

struct FilePosition {
    int line = 0;
    int column = 0;
};

namespace exception {

// An error while parsing or evaluating a script.
class eval_error : public std::runtime_error {
public:
    eval_error(std::string why, std::string file, FilePosition where);
    // detail, when given, follows the reason in the report (for example the
    // types of the arguments that no overload accepted).
    eval_error(std::string why, std::string file, FilePosition where,
               std::vector<std::string> call_stack, std::string detail = {});

    // Reason, file, line and column, then where the failing call came from.
    std::string pretty_print() const;

    std::string reason;
    std::string filename;
    FilePosition start_position;
    // "file (line, column)" of each enclosing call, innermost first.
    std::vector<std::string> call_stack;
    std::string detail;
    // The C++ failure behind the error, by the name a script's typed catch
    // uses ("out_of_range", "arithmetic_error", ...); empty for the engine's own.
    std::string kind;
};

// A run that went past one of its limits (steps, time, memory, size) or
// whose engine is being destroyed. Scripts cannot catch it.
class budget_error : public eval_error {
public:
    using eval_error::eval_error;
    explicit budget_error(eval_error e) : eval_error(std::move(e)) {}
};

// A script file that does not exist or cannot be read.
class file_not_found_error : public std::runtime_error {
public:
    explicit file_not_found_error(const std::string& filename);
    std::string filename;
};

// A script file that lies outside the engine's FileRoot, or that a link
// leads to outside it: it is not read. The text names the root's folder and
// the file as it was given: "Script file lies outside Kestrin/: name", with
// " (through a link)" after the folder when the name itself lies inside.
class file_outside_root_error : public std::runtime_error {
public:
    file_outside_root_error(const std::string& filename, const std::string& root,
                            bool through_link);
    std::string filename;
};

// A script file name with a NUL or another control character in it: no
// file is looked for (the system would read the name only up to a NUL).
// The text shows the name with each such character as \xNN:
// "Script file name holds a control character: \"name\"", and so does
// `filename`.
class file_name_error : public std::runtime_error {
public:
    explicit file_name_error(const std::string& name);
    std::string filename;
};

// A module that cannot be found or loaded.
class load_module_error : public std::runtime_error {
public:
    explicit load_module_error(const std::string& why) : std::runtime_error(why) {}
};

// Division or modulo of integers by zero, and operators a type does not have.
class arithmetic_error : public std::runtime_error {
public:
    explicit arithmetic_error(const std::string& why)
        : std::runtime_error("Arithmetic error: " + why) {}
};

// A numeric operator given numbers of a kind it does not take: a shift of
// or by a floating value ("Error with numeric operator calling: <<"). An
// error of the engine's own, as a failed dispatch is: no typed catch but
// `eval_error` takes it.
class numeric_operator_error : public std::runtime_error {
public:
    explicit numeric_operator_error(const std::string& op)
        : std::runtime_error("Error with numeric operator calling: " + op) {}
};

// A call that the guard of a library function refuses (reduce of fewer
// than two elements): the engine's own error, as a failed dispatch is.
class guard_error : public std::runtime_error {
public:
    guard_error() : std::runtime_error("Guard evaluation failed") {}
};

// A name that a script declares twice in one scope.
class name_conflict_error : public std::runtime_error {
public:
    explicit name_conflict_error(const std::string& name)
        : std::runtime_error("Name already exists in current context " + name), name(name) {}
    std::string name;
};

// An error raised while evaluating, before a position is attached to it.
class runtime_failure : public std::runtime_error {
public:
    explicit runtime_failure(const std::string& why) : std::runtime_error(why) {}
};

// The catch name of a C++ failure: the standard exception it is; empty for
// the engine's own errors (numeric_operator_error, guard_error).
std::string kind_of(const std::exception& e);
// Whether a failure of `kind` is caught by `catch (name e)`: its own name or
// one of its bases (logic_error, runtime_error, exception).
bool kind_is(const std::string& kind, const std::string& name);
// The type a caught C++ failure of `kind` has for the script, as the
// language boxes it: "out_of_range", "runtime_error" (the runtime_error
// kinds, arithmetic errors among them) or "exception" (the other logic_error
// kinds); empty for the engine's own errors, which stay "eval_error".
const char* caught_type_name(const std::string& kind);

} // namespace exception
} // namespace chai
