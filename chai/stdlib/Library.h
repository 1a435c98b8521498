// The engine's own: included only inside chai/ and by the engine's own checks.
// The standard library: one immutable table of functions and types built
// once per process and shared by every engine as the bottom of its tables.
#pragma once

#include "chai/State.h"

#include <memory>
#include <string>

namespace chai {

class Interp;
namespace exception {
class eval_error;
}

std::shared_ptr<const Layer> standard_library();

namespace stdlib {
// Marks a function the library is making, before anything else holds it,
// as standing for a definition of the language's own library written
// without parameter types or guard (a script's untyped definition of the
// name and arity repeats it), or for a guarded one (none does). The
// library's other functions are C++ functions as their parameters say
// (chai/Function.h, Origin).
FunctionPtr untyped_definition(FunctionPtr f);
FunctionPtr guarded_definition(FunctionPtr f);
} // namespace stdlib

namespace stdlib {
// Writes text where the engine's output goes (print, puts, dump_object,
// dump_system): writing is work, a step per kTextBytesPerStep bytes,
// charged before the text goes out.
void write_output(Interp& in, const std::string& text);
// What an evaluation error's what() gives a script: a C++ failure's text as
// it is (out_of_range's "map::at"), an error of the engine's own (a failed
// dispatch, a constant assigned to) as `Error: "reason" ` and its detail.
std::string error_what(const exception::eval_error& e);

void add_types(Tables& t);
void add_basics(Tables& t);
void add_operators(Tables& t);
void add_strings(Tables& t);
void add_containers(Tables& t);
void add_functional(Tables& t);
void add_async(Tables& t);
void add_ranges(Tables& t);
void add_sequences(Tables& t);
void add_json(Tables& t);
void add_error_objects(Tables& t);
void add_function_objects(Tables& t);
void add_dynamic_objects(Tables& t);
// Last: it makes a type object for every type registered before it.
void add_introspection(Tables& t);
} // namespace stdlib

} // namespace chai
