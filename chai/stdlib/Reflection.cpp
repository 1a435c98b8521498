// Questions scripts ask about values and types: type(), get_type_info(),
// type_match, is_var_null, is_var_reference, the Type_Info queries, and
// the built-in type objects int_type, string_type, ...
#include "chai/Errors.h"
#include "chai/Interpreter.h"
#include "chai/Native.h"
#include "chai/stdlib/Library.h"
#include "chai/stdlib/TypeInfo.h"

namespace chai::stdlib {

namespace {

// A value that refers to an object kept elsewhere (a host's variable, a
// field of a host object) rather than holding its own.
bool is_reference(const Box& b) {
    // A null pointer, a value stored inside the box and an object that the box's own owner points
    // to all give false. An owner alone does not settle it: it may point to a different object
    // than ptr does.
    return b.ops && b.ptr && !b.holds_inline() && b.owner.get() != b.ptr;
}

// Describes a type from its table entry alone, with no value at hand, so the const and reference
// flags are not set here. Every script class gets the type DynamicObject, and only the name tells
// which class it is.
TypeInfo named_type(const std::string& name, const TypeEntry& e) {
    TypeInfo ti;
    ti.name = name;
    if (e.cls) {
        ti.type = &typeid(DynamicObject);
    } else {
        ti.type = e.type;
        // bool is left out although C++ counts it as arithmetic, and an entry without ops is not
        // arithmetic either. e.type is tested for null before it is dereferenced.
        ti.is_arithmetic = e.ops && e.ops != ops_of<bool>() && e.type && *e.type != typeid(bool) &&
                           (*e.type == typeid(int) || *e.type == typeid(unsigned) ||
                            *e.type == typeid(long) || *e.type == typeid(unsigned long) ||
                            *e.type == typeid(long long) || *e.type == typeid(unsigned long long) ||
                            *e.type == typeid(float) || *e.type == typeid(double) ||
                            *e.type == typeid(long double) || *e.type == typeid(char) ||
                            *e.type == typeid(signed char) || *e.type == typeid(unsigned char) ||
                            *e.type == typeid(short) || *e.type == typeid(unsigned short));
        ti.is_void = e.type && *e.type == typeid(VoidType);
    }
    return ti;
}

// Type objects are handed to scripts as constants, which matters most for the globals such as
// int_type that all code shares.
Value type_value(TypeInfo ti) {
    Value v = Value::make(std::move(ti), false);
    v.box().is_const = true;
    return v;
}

// Const and reference flags play no part. Two undefined types are equal to each other and to
// nothing else. "Dynamic_Object" stands for any script class, so the relation does not chain:
// classes A and B each equal it but not one another.
bool bare_equal(const TypeInfo& a, const TypeInfo& b) {
    if (a.is_undef() || b.is_undef())
        return a.is_undef() && b.is_undef();
    // Compares the type_info objects, not their addresses, because C++ does not promise one
    // address per type.
    if (*a.type != *b.type)
        return false;
    // Script classes share one C++ type: their names tell them apart.
    return *a.type != typeid(DynamicObject) || a.name == b.name || a.name == "Dynamic_Object" ||
           b.name == "Dynamic_Object";
}

// An entry with neither a C++ type nor a script class means the name is unknown. That is an error
// or an empty TypeInfo, as throw_unknown says.
Value lookup_type(Interp& in, const std::string& name, bool throw_unknown) {
    TypeEntry e = in.core.type(name);
    if (!e.type && !e.cls) {
        if (throw_unknown)
            throw exception::runtime_failure("Type not known: " + name);
        return type_value(TypeInfo{});
    }
    return type_value(named_type(name, e));
}

} // namespace

// Describes one value as it stands now: a later change to its const flag does not reach the
// result.
TypeInfo type_info_of(Interp& in, const Value& v) {
    TypeInfo ti;
    const Box& b = v.box();
    ti.type = v.type();
    ti.name = v.is_undef() ? std::string("Object") : in.type_name(v);
    ti.is_const = b.is_const;
    ti.is_reference = is_reference(b);
    ti.is_arithmetic = v.is_number();
    ti.is_void = v.is<VoidType>();
    return ti;
}

// Describes what a parameter accepts. "Number" has a name but no C++ type, a script class has
// DynamicObject and its own name, and a parameter with no type at all keeps the default TypeInfo.
TypeInfo type_info_of(Interp& in, const ParamSpec& p) {
    TypeInfo ti;
    if (p.any_number) {
        ti.name = "Number";
        ti.is_arithmetic = true;
        return ti;
    }
    if (!p.type) {
        if (!p.dyn.empty()) {
            ti.type = &typeid(DynamicObject);
            ti.name = p.dyn;
        }
        return ti;
    }
    ti.type = p.type;
    ti.is_reference = p.mut_ref;
    ti.is_arithmetic = p.num != NumKind::None;
    ti.is_void = *p.type == typeid(VoidType);
    // A number is named as a value of its kind is (type_name).
    if (p.num != NumKind::None) {
        ti.name = num_kind_name(p.num);
        return ti;
    }
    // A type that was never registered has no script name, so the C++ name is used instead.
    std::string name = in.core.read([&](const Tables& t) { return t.name_of(*p.type); });
    ti.name = name.empty() ? std::string(p.type->name()) : name;
    return ti;
}

// Call this after the other types have been added: the loop makes a constant only for the names
// already in the table. Type_Info is added first, so the lookup that is dereferenced after the
// loop finds it.
void add_introspection(Tables& t) {
    t.add_type("Type_Info", TypeEntry{&typeid(TypeInfo), ops_of<TypeInfo>(), nullptr});

    // A constant type object for every type known so far: int_type, ...
    for (const std::string& name : t.type_names())
        if (const TypeEntry* e = t.type(name))
            t.set_global(name + "_type", type_value(named_type(name, *e)));
    t.set_global("Type_Info_type", type_value(named_type("Type_Info", *t.type("Type_Info"))));

    t.add_function("type", native(1,
                                  [](Interp& in, std::span<Value> a) {
                                      return lookup_type(in, a[0].as<std::string>(), true);
                                  },
                                  {param<std::string>()}));
    // With false as the second argument an unknown name gives an undefined type object, which
    // is_type_undef can test, instead of an error.
    t.add_function("type", native(2,
                                  [](Interp& in, std::span<Value> a) {
                                      return lookup_type(in, a[0].as<std::string>(),
                                                         a[1].as<bool>());
                                  },
                                  {param<std::string>(), param<bool>()}));
    t.add_function("get_type_info", native(1, [](Interp& in, std::span<Value> a) {
                       return type_value(type_info_of(in, a[0]));
                   }));
    // Compares by C++ type without conversion, so an int and a double do not match, though
    // same_value may find them equal.
    t.add_function("type_match", native(2, [](Interp& in, std::span<Value> a) {
                       return Value::make(
                           bare_equal(type_info_of(in, a[0]), type_info_of(in, a[1])));
                   }));
    // The empty ParamSpec leaves the first argument open to anything, while the second must be a
    // Type_Info for as<TypeInfo>() to hold.
    t.add_function("is_type", native(2,
                                     [](Interp& in, std::span<Value> a) {
                                         return Value::make(bare_equal(type_info_of(in, a[0]),
                                                                       a[1].as<TypeInfo>()));
                                     },
                                     {ParamSpec{}, param<TypeInfo>()}));
    t.add_function("is_var_null", native(1, [](Interp&, std::span<Value> a) {
                       return Value::make(a[0].box().ptr == nullptr);
                   }));
    t.add_function("is_var_reference", native(1, [](Interp&, std::span<Value> a) {
                       return Value::make(is_reference(a[0].box()));
                   }));
    t.add_function("is_var_pointer", native(1, [](Interp&, std::span<Value> a) {
                       // Values are held by pointer (shared) unless they
                       // refer to an object the host owns.
                       const Box& b = a[0].box();
                       // For a value with ops this is the exact opposite of is_var_reference;
                       // without ops both are false.
                       return Value::make(b.ops != nullptr && !is_reference(b));
                   }));

    t.add_function("name", fun([](const TypeInfo& ti) { return ti.name; }));
    // Empty when the info has no C++ type. Otherwise the text is the compiler's own name for the
    // type and can differ between platforms.
    t.add_function("cpp_name", fun([](const TypeInfo& ti) {
                       return ti.type ? std::string(ti.type->name()) : std::string();
                   }));
    // Gives the same text as cpp_name, since typeid already drops references and outer const.
    t.add_function("cpp_bare_name", fun([](const TypeInfo& ti) {
                       return ti.type ? std::string(ti.type->name()) : std::string();
                   }));
    // Tells about the value described, not about the Type_Info object, which type_value makes
    // constant in any case.
    t.add_function("is_type_const", fun([](const TypeInfo& ti) { return ti.is_const; }));
    t.add_function("is_type_reference", fun([](const TypeInfo& ti) { return ti.is_reference; }));
    // False for every type, even where is_var_pointer is true for a value of it.
    t.add_function("is_type_pointer", fun([](const TypeInfo&) { return false; }));
    t.add_function("is_type_void", fun([](const TypeInfo& ti) { return ti.is_void; }));
    t.add_function("is_type_undef", fun([](const TypeInfo& ti) { return ti.is_undef(); }));
    t.add_function("is_type_arithmetic", fun([](const TypeInfo& ti) { return ti.is_arithmetic; }));
    t.add_function("bare_equal",
                   fun([](const TypeInfo& a, const TypeInfo& b) { return bare_equal(a, b); }));
    // Stricter than bare_equal: a const int and a plain int are bare_equal but not ==. The
    // reference flag is still ignored.
    t.add_function("==", fun([](const TypeInfo& a, const TypeInfo& b) {
                       return bare_equal(a, b) && a.is_const == b.is_const;
                   }));
    // Must stay the exact negation of == above, so change the two together.
    t.add_function("!=", fun([](const TypeInfo& a, const TypeInfo& b) {
                       return !(bare_equal(a, b) && a.is_const == b.is_const);
                   }));
    t.add_function("to_string", fun([](const TypeInfo& ti) { return ti.name; }));
}

} // namespace chai::stdlib
