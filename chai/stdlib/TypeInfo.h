// The engine's own: included only inside chai/ and by the engine's own checks.
// Type_Info: what scripts learn about a type with type(), get_type_info()
// and the built-in type objects (int_type, string_type, ...).
#pragma once

#include "chai/Value.h"

#include <string>
#include <typeinfo>

namespace chai {

class Interp;
struct ParamSpec;

namespace stdlib {

struct TypeInfo {
    const std::type_info* type = nullptr; // nullptr: any value (undefined type)
    std::string name = "Object";
    bool is_const = false;
    bool is_reference = false;
    bool is_arithmetic = false;
    bool is_void = false;

    bool is_undef() const { return type == nullptr; }
};

// The type of a value as scripts see it.
TypeInfo type_info_of(Interp& in, const Value& v);
// The type a function parameter accepts.
TypeInfo type_info_of(Interp& in, const ParamSpec& p);

} // namespace stdlib
} // namespace chai
