// What scripts read from a caught eval_error besides reason and
// pretty_print: the file, the position and the calls it came through.
#include "chai/Errors.h"
#include "chai/Native.h"
#include "chai/stdlib/Library.h"

namespace chai::stdlib {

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
}

} // namespace chai::stdlib
