// Type names, and conversions between the number types.
#include "chai/Errors.h"
#include "chai/Limits.h"
#include "chai/Native.h"
#include "chai/stdlib/Library.h"

#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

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
    // int(), double(), ...: zero of the type.
    t.add_function(name, native(0, [](Interp&, std::span<Value>) { return Value::make(T{}); }));
}

// The whole-number type a character type of its width and sign is held as:
// the engine has no number kinds of its own for wchar_t, char16_t and
// char32_t.
template <class C>
using held_as = std::conditional_t<sizeof(C) == 2,
                                   std::conditional_t<std::is_signed_v<C>, short, unsigned short>,
                                   std::conditional_t<std::is_signed_v<C>, int, unsigned int>>;

// A whole number read from a text, then converted to T as int(x) converts.
template <class T> T parsed_whole(const std::string& s) {
    if constexpr (std::is_signed_v<T>)
        return static_cast<T>(std::stoll(s));
    else
        return static_cast<T>(std::stoull(s));
}

// The text a reader's error quotes: at most kShownBytes of it (cut where a
// character ends), "..." after a longer one.
constexpr std::size_t kShownBytes = 40;

std::string shown_text(const std::string& s) {
    if (s.size() <= kShownBytes)
        return '"' + s + '"';
    std::size_t end = kShownBytes;
    // Back to the start of a character (a byte not 10xxxxxx).
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;
    return '"' + s.substr(0, end) + "...\"";
}

// to_int(s) and the other readers: what the C++ reader takes of the text
// (a number at its start: to_int("12abc") is 12). A text with no number at
// its start, or one too large for the type, is an error of the reader's
// kind (invalid_argument, out_of_range) naming the function and the text.
template <class T, class F> void add_parse(Tables& t, const std::string& name, F parse) {
    t.add_function(
        name, fun([parse, name](const std::string& s) -> T {
            charge_steps(s.size() / kTextBytesPerStep);
            try {
                return parse(s);
            } catch (const std::invalid_argument&) {
                throw std::invalid_argument(name + ": " + shown_text(s) + " is not a number");
            } catch (const std::out_of_range&) {
                throw std::out_of_range(name + ": " + shown_text(s) + " is out of range");
            }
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
    // The fixed-width names: the same types as those above on this
    // platform (int64_t is long on Linux, long long on Windows).
    add_number<std::int32_t>(t, "int32_t");
    add_number<std::uint32_t>(t, "uint32_t");
    add_number<std::int64_t>(t, "int64_t");
    add_number<std::uint64_t>(t, "uint64_t");
    add_number<held_as<wchar_t>>(t, "wchar_t");
    add_number<held_as<char16_t>>(t, "char16_t");
    add_number<held_as<char32_t>>(t, "char32_t");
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
    add_parse<unsigned int>(t, "to_unsigned_int", parsed_whole<unsigned int>);
    add_parse<unsigned long long>(t, "to_unsigned_long_long", parsed_whole<unsigned long long>);
    add_parse<signed char>(t, "to_int8_t", parsed_whole<signed char>);
    add_parse<unsigned char>(t, "to_uint8_t", parsed_whole<unsigned char>);
    add_parse<short>(t, "to_int16_t", parsed_whole<short>);
    add_parse<unsigned short>(t, "to_uint16_t", parsed_whole<unsigned short>);
    add_parse<std::int32_t>(t, "to_int32_t", parsed_whole<std::int32_t>);
    add_parse<std::uint32_t>(t, "to_uint32_t", parsed_whole<std::uint32_t>);
    add_parse<std::int64_t>(t, "to_int64_t", parsed_whole<std::int64_t>);
    add_parse<std::uint64_t>(t, "to_uint64_t", parsed_whole<std::uint64_t>);
    // A char is the text's first character that is not a blank, as a
    // stream reads one; an empty or blank text gives '\0'.
    add_parse<char>(t, "to_char", [](const std::string& s) {
        for (char c : s)
            if (!std::isspace(static_cast<unsigned char>(c)))
                return c;
        return '\0';
    });
    add_parse<float>(t, "to_float", [](const std::string& s) { return std::stof(s); });
    add_parse<double>(t, "to_double", [](const std::string& s) { return std::stod(s); });
    add_parse<long double>(t, "to_long_double", [](const std::string& s) { return std::stold(s); });
}

} // namespace chai::stdlib
