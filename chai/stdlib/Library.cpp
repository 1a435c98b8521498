#include "chai/stdlib/Library.h"

namespace chai {

std::shared_ptr<const Layer> standard_library() {
    // Built on first use and never changed afterwards, so engines on any
    // thread may share it.
    static const std::shared_ptr<const Layer> library = [] {
        Tables t(nullptr);
        stdlib::add_types(t);
        stdlib::add_basics(t);
        stdlib::add_operators(t);
        stdlib::add_strings(t);
        stdlib::add_containers(t);
        stdlib::add_functional(t);
        stdlib::add_async(t);
        stdlib::add_ranges(t);
        stdlib::add_sequences(t);
        stdlib::add_json(t);
        stdlib::add_error_objects(t);
        stdlib::add_function_objects(t);
        stdlib::add_dynamic_objects(t);
        stdlib::add_introspection(t);
        return t.get_state().layer;
    }();
    return library;
}

} // namespace chai
