#include "chai/stdlib/Library.h"

#include <algorithm>
#include <vector>

namespace chai {

namespace stdlib {

FunctionPtr untyped_definition(FunctionPtr f) {
    // Made by the caller a moment ago and held by no one else.
    const_cast<Function&>(*f).set_origin(Origin::Untyped);
    return f;
}

FunctionPtr guarded_definition(FunctionPtr f) {
    const_cast<Function&>(*f).set_origin(Origin::Guarded);
    return f;
}

} // namespace stdlib

namespace {

// Marks the functions not marked yet as C++ functions. Those standing for
// a definition count no types for the choice between overloads; among the
// library's functions of a name the more specifically typed are still
// tried first.
std::shared_ptr<const Layer> settle_origins(const std::shared_ptr<const Layer>& built) {
    auto layer = std::make_shared<Layer>();
    for (const Layer* l = built.get(); l; l = l->parent.get()) {
        for (auto& [name, list] : l->functions) {
            if (layer->functions.count(name))
                continue;
            std::vector<FunctionPtr> fs(list->begin(), list->end());
            std::stable_sort(fs.begin(), fs.end(), [](const FunctionPtr& a, const FunctionPtr& b) {
                return Function::count_specific(a->params()) >
                       Function::count_specific(b->params());
            });
            auto sorted = std::make_shared<Overloads>();
            for (auto& f : fs) {
                if (f->origin() == Origin::Own)
                    const_cast<Function&>(*f).set_origin(Origin::Cpp);
                sorted->push_back(f);
            }
            layer->functions.emplace(name, std::move(sorted));
        }
        for (auto& [k, v] : l->types)
            layer->types.try_emplace(k, v);
        for (auto& [k, v] : l->globals)
            layer->globals.try_emplace(k, v);
    }
    return layer;
}

} // namespace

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
        return settle_origins(t.get_state().layer);
    }();
    return library;
}

} // namespace chai
