// Type names, and conversions between the number types.
#include "chai/Errors.h"
#include "chai/Limits.h"
#include "chai/Native.h"
#include "chai/stdlib/Library.h"

#include <string>

namespace chai::stdlib {

namespace {

template <class T> void add_type(Tables& t, const std::string& name) {
    t.add_type(name, TypeEntry{&typeid(T), ops_of<T>(), nullptr});
}

template <class T> void add_conversions(Tables& t, const std::string& name) {
    constexpr NumKind k = num_kind_of<T>();
    ParamSpec any_number;
    any_number.type = &typeid(T);
    any_number.num = k;
    // int(2.5), double(1), ...: conversion from any number.
    t.add_function(name,
                   native(1, [](Interp&, std::span<Value> a) { return num_convert(a[0].box(), k); },
                          {any_number}));
    t.add_function("to_" + name,
                   native(1, [](Interp&, std::span<Value> a) { return num_convert(a[0].box(), k); },
                          {any_number}));
}

template <class T> void add_number(Tables& t, const std::string& name) {
    add_type<T>(t, name);
    add_conversions<T>(t, name);
}

template <class T, class F> void add_parse(Tables& t, const std::string& name, F parse) {
    t.add_function(name, fun([parse](const std::string& s) -> T {
                       charge_steps(s.size() / kTextBytesPerStep);
                       return parse(s);
                   }));
}

} // namespace

void add_types(Tables& t) {
    add_number<int>(t, "int");
    add_number<unsigned int>(t, "unsigned_int");
    add_number<long>(t, "long");
    add_number<unsigned long>(t, "unsigned_long");
    add_number<long long>(t, "long_long");
    add_number<unsigned long long>(t, "unsigned_long_long");
    add_number<float>(t, "float");
    add_number<double>(t, "double");
    add_number<long double>(t, "long_double");
    add_number<char>(t, "char");
    add_number<signed char>(t, "int8_t");
    add_number<unsigned char>(t, "uint8_t");
    add_number<short>(t, "int16_t");
    add_number<unsigned short>(t, "uint16_t");
    // The platform's own size_t: unsigned long on Linux, unsigned long long
    // on Windows.
    add_type<std::size_t>(t, "size_t");
    add_conversions<std::size_t>(t, "size_t");
    add_type<bool>(t, "bool");
    add_type<std::string>(t, "string");
    add_type<Vector>(t, "Vector");
    add_type<Map>(t, "Map");
    add_type<Pair>(t, "Pair");
    add_type<MapPair>(t, "Map_Pair");
    add_type<FunctionHandle>(t, "Function");
    add_type<DynamicObject>(t, "Dynamic_Object");
    add_type<VoidType>(t, "void");
    add_type<exception::eval_error>(t, "eval_error");
    add_type<std::runtime_error>(t, "runtime_error");

    add_parse<int>(t, "to_int", [](const std::string& s) { return std::stoi(s); });
    add_parse<long>(t, "to_long", [](const std::string& s) { return std::stol(s); });
    add_parse<long long>(t, "to_long_long", [](const std::string& s) { return std::stoll(s); });
    add_parse<unsigned long>(t, "to_unsigned_long",
                             [](const std::string& s) { return std::stoul(s); });
    add_parse<unsigned long>(t, "to_size_t", [](const std::string& s) { return std::stoul(s); });
    add_parse<float>(t, "to_float", [](const std::string& s) { return std::stof(s); });
    add_parse<double>(t, "to_double", [](const std::string& s) { return std::stod(s); });
    add_parse<long double>(t, "to_long_double", [](const std::string& s) { return std::stold(s); });
}

} // namespace chai::stdlib
