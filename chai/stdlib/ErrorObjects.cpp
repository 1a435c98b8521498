// What scripts read from a caught eval_error besides reason and
// pretty_print: the file, the position and the calls it came through; and
// the test helpers throws_exception and get_eval_error.
#include "chai/Errors.h"
#include "chai/Interpreter.h"
#include "chai/Native.h"
#include "chai/stdlib/Library.h"

namespace chai::stdlib {

std::string error_what(const exception::eval_error& e) {
    if (!e.kind.empty())
        return e.reason;
    return "Error: \"" + e.reason + "\" " + (e.detail.empty() ? "" : e.detail + " ");
}

namespace {

// Calls f with no arguments: its error or thrown value, or none (a value
// without a box) when it returns. A run past its budget still ends.
Value raised_by(Interp& in, const Value& f) {
    try {
        in.call_value(f, {}, nullptr);
    } catch (const exception::budget_error&) {
        throw;
    } catch (const exception::eval_error& e) {
        return Value::make(e, false);
    } catch (const ThrownValue& t) {
        return t.value;
    }
    return Value(nullptr);
}

} // namespace

void add_error_objects(Tables& t) {
    using exception::eval_error;
    t.add_type("File_Position", TypeEntry{&typeid(FilePosition), ops_of<FilePosition>(), nullptr});
    t.add_function("line", fun(&FilePosition::line));
    t.add_function("column", fun(&FilePosition::column));
    t.add_function("filename", fun([](const eval_error& e) { return e.filename; }));
    t.add_function("start_position", fun([](const eval_error& e) { return e.start_position; }));
    t.add_function("call_stack", fun([](const eval_error& e) {
                       Vector frames;
                       for (auto& f : e.call_stack)
                           frames.push_back(Value::make(f, false));
                       return frames;
                   }));

    // What calling f raises: the error's what() ("" when it returns); a
    // thrown value that is no error gives its text. f may be any value (a
    // value that is not a function fails when called).
    t.add_function("throws_exception",
                   untyped_definition(native(1, [](Interp& in, std::span<Value> a) {
                       Value e = raised_by(in, a[0]);
                       if (!e.has_box())
                           return Value::make(std::string());
                       if (e.is<eval_error>())
                           return Value::make(error_what(e.as<eval_error>()));
                       if (e.is<std::runtime_error>())
                           return Value::make(std::string(e.as<std::runtime_error>().what()));
                       return Value::make(in.to_string(e));
                   })));
    // The evaluation error calling f raises, itself; anything else it
    // throws goes on, and a call that raises nothing is an error.
    t.add_function(
        "get_eval_error", untyped_definition(native(1, [](Interp& in, std::span<Value> a) {
            Value e = raised_by(in, a[0]);
            if (!e.has_box())
                throw exception::runtime_failure("get_eval_error: the function raised no error");
            if (!e.is<eval_error>())
                throw in.thrown(e);
            return e;
        })));
}

} // namespace chai::stdlib
