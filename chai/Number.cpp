#include "chai/Number.h"

#include "chai/Charges.h"
#include "chai/Errors.h"
#include "chai/TextChars.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace chai {

namespace {

bool is_float(NumKind k) {
    return k == NumKind::Float || k == NumKind::Double || k == NumKind::LDouble;
}

bool is_unsigned(NumKind k) {
    return k == NumKind::UInt || k == NumKind::ULong || k == NumKind::ULLong;
}

int size_of(NumKind k) {
    switch (k) {
    case NumKind::Int:
    case NumKind::UInt:
        return sizeof(int);
    case NumKind::Long:
    case NumKind::ULong:
        return sizeof(long);
    case NumKind::LLong:
    case NumKind::ULLong:
        return sizeof(long long);
    default:
        return 0;
    }
}

NumKind to_unsigned(NumKind k) {
    switch (k) {
    case NumKind::Int:
        return NumKind::UInt;
    case NumKind::Long:
        return NumKind::ULong;
    case NumKind::LLong:
        return NumKind::ULLong;
    default:
        return k;
    }
}

// Integral promotion: everything narrower than int becomes int.
NumKind promote(NumKind k) {
    return k < NumKind::Int ? NumKind::Int : k;
}

// The usual arithmetic conversions of C++.
NumKind common_kind(NumKind a, NumKind b) {
    if (is_float(a) || is_float(b)) {
        NumKind fa = is_float(a) ? a : NumKind::Float;
        NumKind fb = is_float(b) ? b : NumKind::Float;
        return fa > fb ? fa : fb;
    }
    a = promote(a);
    b = promote(b);
    if (a == b)
        return a;
    if (is_unsigned(a) == is_unsigned(b))
        return a > b ? a : b;
    NumKind u = is_unsigned(a) ? a : b;
    NumKind s = is_unsigned(a) ? b : a;
    if (size_of(u) >= size_of(s))
        return u;
    if (size_of(s) > size_of(u))
        return s;
    return to_unsigned(s);
}

template <class T> void set_num(Box& b, T v) {
    switch (b.kind) {
#define CHAI_SET(K, X)                                                                             \
    case NumKind::K:                                                                               \
        *static_cast<X*>(b.ptr) = num_cast<X>(v);                                                  \
        break;
        CHAI_SET(Char, char)
        CHAI_SET(SChar, signed char)
        CHAI_SET(UChar, unsigned char)
        CHAI_SET(Short, short)
        CHAI_SET(UShort, unsigned short)
        CHAI_SET(Int, int)
        CHAI_SET(UInt, unsigned)
        CHAI_SET(Long, long)
        CHAI_SET(ULong, unsigned long)
        CHAI_SET(LLong, long long)
        CHAI_SET(ULLong, unsigned long long)
        CHAI_SET(Float, float)
        CHAI_SET(Double, double)
        CHAI_SET(LDouble, long double)
#undef CHAI_SET
    case NumKind::None:
        break;
    }
}

// %, &, | and ^ of a floating value: the engine's own error, as the
// language words it ("Error with numeric operator calling: %").
[[noreturn]] void bad_op(NumOp op) {
    static const char* const names[] = {"+", "-", "*", "/", "%", "<<", ">>", "&", "|", "^"};
    int i = static_cast<int>(op);
    throw exception::numeric_operator_error(i < 10 ? names[i] : "?");
}

template <class T> T wrap_add(T a, T b) {
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(a) +
                              static_cast<std::make_unsigned_t<T>>(b));
    else
        return a + b;
}
template <class T> T wrap_sub(T a, T b) {
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(a) -
                              static_cast<std::make_unsigned_t<T>>(b));
    else
        return a - b;
}
template <class T> T wrap_mul(T a, T b) {
    if constexpr (std::is_integral_v<T>)
        return static_cast<T>(static_cast<std::make_unsigned_t<T>>(a) *
                              static_cast<std::make_unsigned_t<T>>(b));
    else
        return a * b;
}

template <class T> T compute(NumOp op, T a, T b) {
    switch (op) {
    case NumOp::Add:
        return wrap_add(a, b);
    case NumOp::Sub:
        return wrap_sub(a, b);
    case NumOp::Mul:
        return wrap_mul(a, b);
    case NumOp::Div:
        if constexpr (std::is_integral_v<T>) {
            if (b == 0)
                throw exception::arithmetic_error("divide by zero");
            if constexpr (std::is_signed_v<T>)
                if (b == -1)
                    return wrap_sub(T(0), a);
        }
        return a / b;
    case NumOp::Mod:
        if constexpr (std::is_integral_v<T>) {
            if (b == 0)
                throw exception::arithmetic_error("divide by zero");
            if constexpr (std::is_signed_v<T>)
                if (b == -1)
                    return 0;
            return a % b;
        } else {
            bad_op(op);
        }
    case NumOp::Shl:
    case NumOp::Shr:
    case NumOp::BitAnd:
    case NumOp::BitOr:
    case NumOp::BitXor:
        if constexpr (std::is_integral_v<T>) {
            using U = std::make_unsigned_t<T>;
            constexpr int bits = std::numeric_limits<U>::digits;
            switch (op) {
            case NumOp::Shl:
                return (b < 0 || b >= bits) ? T(0) : static_cast<T>(static_cast<U>(a) << b);
            case NumOp::Shr:
                return (b < 0 || b >= bits) ? (a < 0 ? T(-1) : T(0)) : static_cast<T>(a >> b);
            case NumOp::BitAnd:
                return a & b;
            case NumOp::BitOr:
                return a | b;
            default:
                return a ^ b;
            }
        } else {
            bad_op(op);
        }
    default:
        break;
    }
    return T{};
}

template <class T> bool compare(NumOp op, T a, T b) {
    switch (op) {
    case NumOp::Lt:
        return a < b;
    case NumOp::Le:
        return a <= b;
    case NumOp::Gt:
        return a > b;
    case NumOp::Ge:
        return a >= b;
    case NumOp::Eq:
        return a == b;
    case NumOp::Ne:
        return a != b;
    default:
        return false;
    }
}

template <class F> decltype(auto) with_kind(NumKind k, F&& f) {
    switch (k) {
    case NumKind::UInt:
        return f(unsigned{});
    case NumKind::Long:
        return f(long{});
    case NumKind::ULong:
        return f(static_cast<unsigned long>(0));
    case NumKind::LLong:
        return f(static_cast<long long>(0));
    case NumKind::ULLong:
        return f(static_cast<unsigned long long>(0));
    case NumKind::Float:
        return f(float{});
    case NumKind::Double:
        return f(double{});
    case NumKind::LDouble:
        return f(static_cast<long double>(0));
    case NumKind::Char:
        return f(char{});
    case NumKind::SChar:
        return f(static_cast<signed char>(0));
    case NumKind::UChar:
        return f(static_cast<unsigned char>(0));
    case NumKind::Short:
        return f(short{});
    case NumKind::UShort:
        return f(static_cast<unsigned short>(0));
    default:
        return f(int{});
    }
}

// Division by an integer zero fails whatever the other operand is: 7.0 / 0
// is an error as 7 / 0 is; only a floating zero divides to an infinity.
// (Integers are checked where they are divided, remainders too; a
// remainder with a floating operand is refused as such.)
void check_divisor(NumOp op, const Box& b) {
    if (op == NumOp::Div && b.kind != NumKind::None && !is_float(b.kind) &&
        num_get<long long>(b) == 0)
        throw exception::arithmetic_error("divide by zero");
}

// The kind a op b is worked out in: the common kind of its operands, a
// shift's the promoted kind of what is shifted. A shift of or by a
// floating value is refused, as the language refuses it, whichever path
// the operands came by.
// The language works whole numbers out in the fixed-width type of their
// width: a long long result is int64_t, which is long where long has 64
// bits (1ll + 1 is int64_t on Linux), and a long one is int where long has
// 32 bits (Windows).
NumKind fixed_width(NumKind k) {
    if constexpr (sizeof(long) == sizeof(long long)) {
        if (k == NumKind::LLong)
            return NumKind::Long;
        if (k == NumKind::ULLong)
            return NumKind::ULong;
    } else if constexpr (sizeof(long) == sizeof(int)) {
        if (k == NumKind::Long)
            return NumKind::Int;
        if (k == NumKind::ULong)
            return NumKind::UInt;
    }
    return k;
}

NumKind work_kind(NumOp op, const Box& a, const Box& b) {
    if (op != NumOp::Shl && op != NumOp::Shr)
        return fixed_width(common_kind(a.kind, b.kind));
    if (is_float(a.kind) || is_float(b.kind))
        throw exception::numeric_operator_error(op == NumOp::Shl ? "<<" : ">>");
    return fixed_width(promote(a.kind));
}

} // namespace

Value num_binary(NumOp op, const Box& a, const Box& b) {
    if (a.kind == NumKind::Int && b.kind == NumKind::Int)
        return Value::make(
            compute<int>(op, *static_cast<const int*>(a.ptr), *static_cast<const int*>(b.ptr)));
    check_divisor(op, b);
    NumKind k = work_kind(op, a, b);
    return with_kind(k, [&](auto t) {
        using T = decltype(t);
        if constexpr (std::is_integral_v<T> && sizeof(T) < sizeof(int)) {
            return Value();
        } else {
            T r = compute<T>(op, num_get<T>(a), num_get<T>(b));
            return Value::make(r);
        }
    });
}

void num_binary_into(NumOp op, const Box& a, const Box& b, Box& out) {
    out.ptr = &out.num;
    if (a.kind == NumKind::Int && b.kind == NumKind::Int) {
        out.num.i =
            compute<int>(op, *static_cast<const int*>(a.ptr), *static_cast<const int*>(b.ptr));
        out.kind = NumKind::Int;
        out.ops = ops_of<int>();
        return;
    }
    check_divisor(op, b);
    NumKind k = work_kind(op, a, b);
    with_kind(k, [&](auto t) {
        using T = decltype(t);
        if constexpr (!(std::is_integral_v<T> && sizeof(T) < sizeof(int))) {
            *reinterpret_cast<T*>(&out.num) = compute<T>(op, num_get<T>(a), num_get<T>(b));
            out.kind = num_kind_of<T>();
            out.ops = ops_of<T>();
        }
    });
}

bool num_compare_any(NumOp op, const Box& a, const Box& b) {
    if (a.kind == NumKind::Int && b.kind == NumKind::Int)
        return compare<int>(op, *static_cast<const int*>(a.ptr), *static_cast<const int*>(b.ptr));
    NumKind k = common_kind(a.kind, b.kind);
    return with_kind(k, [&](auto t) {
        using T = decltype(t);
        return compare<T>(op, num_get<T>(a), num_get<T>(b));
    });
}

void num_compound(NumOp op, Box& a, const Box& b) {
    if (a.kind == NumKind::Int && b.kind == NumKind::Int) {
        int& x = *static_cast<int*>(a.ptr);
        x = compute<int>(op, x, *static_cast<const int*>(b.ptr));
        return;
    }
    // An int takes the low 32 bits of a sum, difference, product or bitwise
    // result worked out in any whole type (n += s.size()): those bits depend
    // on the low 32 bits of the operands only.
    if (a.kind == NumKind::Int && !is_float(b.kind) &&
        (op == NumOp::Add || op == NumOp::Sub || op == NumOp::Mul || op == NumOp::BitAnd ||
         op == NumOp::BitOr || op == NumOp::BitXor)) {
        int& x = *static_cast<int*>(a.ptr);
        const auto y = static_cast<unsigned>(num_get<unsigned long long>(b));
        x = static_cast<int>(compute<unsigned>(op, static_cast<unsigned>(x), y));
        return;
    }
    check_divisor(op, b);
    NumKind k = work_kind(op, a, b);
    with_kind(k, [&](auto t) {
        using T = decltype(t);
        if constexpr (!(std::is_integral_v<T> && sizeof(T) < sizeof(int)))
            set_num(a, compute<T>(op, num_get<T>(a), num_get<T>(b)));
    });
    wrote_number(a);
}

void num_assign(Box& a, const Box& b) {
    with_kind(b.kind, [&](auto t) {
        using T = decltype(t);
        set_num(a, num_get<T>(b));
    });
    wrote_number(a);
}

void num_step(Box& a, int delta) {
    if (a.kind == NumKind::Int) {
        int& x = *static_cast<int*>(a.ptr);
        x = wrap_add(x, delta);
        return;
    }
    with_kind(a.kind, [&](auto t) {
        using T = decltype(t);
        set_num(a, wrap_add<T>(num_get<T>(a), static_cast<T>(delta)));
    });
    wrote_number(a);
}

// A unary operator's result is named as a binary one's: -1ll is int64_t.
Value num_negate(const Box& a) {
    return with_kind(fixed_width(promote(a.kind)), [&](auto t) {
        using T = decltype(t);
        if constexpr (std::is_floating_point_v<T>)
            return Value::make(-num_get<T>(a)); // -0.0 keeps its sign
        else
            return Value::make(wrap_sub<T>(T(0), num_get<T>(a)));
    });
}

Value num_bitnot(const Box& a) {
    // An out_of_range, as the language raises it (a typed catch takes it).
    if (is_float(a.kind))
        throw std::out_of_range(
            "Arithmetic error: operator ~ is not defined for floating point values");
    return with_kind(fixed_width(promote(a.kind)), [&](auto t) {
        using T = decltype(t);
        if constexpr (std::is_integral_v<T>)
            return Value::make(static_cast<T>(~num_get<T>(a)));
        else
            return Value();
    });
}

Value num_convert(const Box& a, NumKind to) {
    return with_kind(to, [&](auto t) {
        using T = decltype(t);
        if constexpr (std::is_floating_point_v<T>) {
            return Value::make(num_get<T>(a));
        } else {
            // A floating value whose whole part fits is cut to it
            // (int(2147483647.5) is 2147483647); others become 0 rather
            // than undefined behaviour (num_cast).
            return Value::make(num_get<T>(a));
        }
    });
}

namespace {

// The decimal digits of v, written to end just before `end`, two at a time;
// gives where they start.
template <class U> char* decimal_tail(U v, char* end) {
    static constexpr char kPairs[] = "00010203040506070809"
                                     "10111213141516171819"
                                     "20212223242526272829"
                                     "30313233343536373839"
                                     "40414243444546474849"
                                     "50515253545556575859"
                                     "60616263646566676869"
                                     "70717273747576777879"
                                     "80818283848586878889"
                                     "90919293949596979899";
    while (v >= 100) {
        const auto pair = static_cast<unsigned>(v % 100);
        v /= 100;
        end -= 2;
        std::memcpy(end, kPairs + 2 * pair, 2);
    }
    if (v >= 10) {
        end -= 2;
        std::memcpy(end, kPairs + 2 * static_cast<unsigned>(v), 2);
    } else {
        *--end = static_cast<char>('0' + v);
    }
    return end;
}

// The text of a signed whole number (as std::to_chars writes it) ending
// just before `end`; gives where it starts.
template <class S> char* signed_tail(S v, char* end) {
    using U = std::make_unsigned_t<S>;
    const U magnitude = v < 0 ? static_cast<U>(U{0} - static_cast<U>(v)) : static_cast<U>(v);
    char* start = decimal_tail(magnitude, end);
    if (v < 0)
        *--start = '-';
    return start;
}

} // namespace

// Whole numbers without a stream, as scripts turn many of them into text.
char* whole_number_text(const Box& a, WholeText& buf) {
    char* const end = buf + sizeof buf;
    switch (a.kind) {
    // uint8_t and int8_t are shown as numbers, only char as a character.
    case NumKind::UInt:
    case NumKind::ULong:
    case NumKind::ULLong:
    case NumKind::UShort:
    case NumKind::UChar:
        return decimal_tail(num_get<unsigned long long>(a), end);
    case NumKind::Int:
        return signed_tail(*static_cast<const int*>(a.ptr), end);
    case NumKind::Long:
    case NumKind::LLong:
    case NumKind::Short:
    case NumKind::SChar:
        return signed_tail(num_get<long long>(a), end);
    default:
        return nullptr;
    }
}

namespace {

std::string streamed_text(const Box& a);

} // namespace

std::string num_to_string(const Box& a) {
    WholeText buf;
    if (const char* start = whole_number_text(a, buf))
        return std::string(start, static_cast<std::size_t>(std::end(buf) - start));
    return streamed_text(a);
}

Value num_text_value(const Box& a) {
    WholeText buf;
    if (const char* start = whole_number_text(a, buf)) {
        // Value::make_text(), its charge taken inline.
        auto b = new_box();
        b->ops = ops_of<std::string>();
        note_text_inline(b->emplace_text(start, static_cast<std::size_t>(std::end(buf) - start)));
        b->temp = true;
        return Value(std::move(b));
    }
    return Value::make(streamed_text(a));
}

namespace {

std::string streamed_text(const Box& a) {
    std::ostringstream ss;
    switch (a.kind) {
    case NumKind::Char:
        ss << num_get<char>(a);
        break;
    case NumKind::Float:
        ss << num_get<float>(a);
        break;
    case NumKind::Double:
        ss << num_get<double>(a);
        break;
    case NumKind::LDouble:
        ss << num_get<long double>(a);
        break;
    case NumKind::UInt:
    case NumKind::ULong:
    case NumKind::ULLong:
    case NumKind::UShort:
        ss << num_get<unsigned long long>(a);
        break;
    default:
        ss << num_get<long long>(a);
        break;
    }
    return ss.str();
}

} // namespace

namespace {

// The language names a type has: its own, and each fixed-width or size name
// that is the same type on this platform ("int64_t" is long on 64-bit
// Linux, long long on Windows). A value's type is shown by the first of them
// in alphabetical order, as the language's own lookup of a type's name
// finds it: unsigned int is "uint32_t", long "int64_t" on 64-bit Linux,
// unsigned long "size_t".
template <class T> constexpr std::string_view language_name(std::string_view own) {
    std::string_view first = own;
    const auto also = [&first](bool same, std::string_view name) {
        if (same && name < first)
            first = name;
    };
    also(std::is_same_v<T, std::int8_t>, "int8_t");
    also(std::is_same_v<T, std::int16_t>, "int16_t");
    also(std::is_same_v<T, std::int32_t>, "int32_t");
    also(std::is_same_v<T, std::int64_t>, "int64_t");
    also(std::is_same_v<T, std::uint8_t>, "uint8_t");
    also(std::is_same_v<T, std::uint16_t>, "uint16_t");
    also(std::is_same_v<T, std::uint32_t>, "uint32_t");
    also(std::is_same_v<T, std::uint64_t>, "uint64_t");
    also(std::is_same_v<T, std::size_t>, "size_t");
    return first;
}

// Each name is one of the string literals above: it ends in a NUL.
template <class T> constexpr const char* language_name_text(std::string_view own) {
    return language_name<T>(own).data();
}

} // namespace

const char* num_kind_name(NumKind k) {
    switch (k) {
    case NumKind::Char:
        return language_name_text<char>("char");
    case NumKind::SChar:
        return language_name_text<signed char>("int8_t");
    case NumKind::UChar:
        return language_name_text<unsigned char>("uint8_t");
    case NumKind::Short:
        return language_name_text<short>("int16_t");
    case NumKind::UShort:
        return language_name_text<unsigned short>("uint16_t");
    case NumKind::Int:
        return language_name_text<int>("int");
    case NumKind::UInt:
        return language_name_text<unsigned int>("unsigned_int");
    case NumKind::Long:
        return language_name_text<long>("long");
    case NumKind::ULong:
        return language_name_text<unsigned long>("unsigned_long");
    case NumKind::LLong:
        return language_name_text<long long>("long_long");
    case NumKind::ULLong:
        return language_name_text<unsigned long long>("unsigned_long_long");
    case NumKind::Float:
        return "float";
    case NumKind::Double:
        return "double";
    case NumKind::LDouble:
        return "long_double";
    case NumKind::None:
        break;
    }
    return "";
}

bool num_is_integral(NumKind k) {
    return k != NumKind::None && !is_float(k);
}

bool num_is_zero(const Box& a) {
    return num_get<long double>(a) == 0;
}

} // namespace chai
