// The engine's own: included only inside chai/ and by the engine's own checks.
// Arithmetic between boxed numbers, following C++'s promotion rules as the
// language does: int + double is double, int + float is float, and so on.
#pragma once

#include "chai/Value.h"

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace chai {

enum class NumOp : std::uint8_t {
    Add,
    Sub,
    Mul,
    Div,
    Mod,
    Shl,
    Shr,
    BitAnd,
    BitOr,
    BitXor,
    Lt,
    Le,
    Gt,
    Ge,
    Eq,
    Ne
};

// Result of a binary arithmetic or bitwise operation, as a fresh box.
Value num_binary(NumOp op, const Box& a, const Box& b);
// The same into an unboxed scratch box (out.ptr points at out.num).
void num_binary_into(NumOp op, const Box& a, const Box& b, Box& out);
// x op y for two ints when it needs no checks beyond wrapping (no division
// by zero or -1, no shifts); false leaves the work to num_binary.
// Always inline: the loops it serves spend a good part of their time here.
[[gnu::always_inline]] inline bool int_op(NumOp op, int x, int y, int& out) {
    using U = unsigned;
    switch (op) {
    case NumOp::Add:
        out = static_cast<int>(static_cast<U>(x) + static_cast<U>(y));
        return true;
    case NumOp::Sub:
        out = static_cast<int>(static_cast<U>(x) - static_cast<U>(y));
        return true;
    case NumOp::Mul:
        out = static_cast<int>(static_cast<U>(x) * static_cast<U>(y));
        return true;
    case NumOp::Div:
        if (y == 0 || y == -1)
            return false;
        out = x / y;
        return true;
    case NumOp::Mod:
        if (y == 0 || y == -1)
            return false;
        out = x % y;
        return true;
    default:
        return false;
    }
}

// Result of a comparison.
bool num_compare_any(NumOp op, const Box& a, const Box& b);
inline bool num_compare(NumOp op, const Box& a, const Box& b) {
    if (a.kind == NumKind::Int && b.kind == NumKind::Int) {
        // The common case of two ints, answered here.
        int x = *static_cast<const int*>(a.ptr);
        int y = *static_cast<const int*>(b.ptr);
        switch (op) {
        case NumOp::Lt:
            return x < y;
        case NumOp::Le:
            return x <= y;
        case NumOp::Gt:
            return x > y;
        case NumOp::Ge:
            return x >= y;
        case NumOp::Eq:
            return x == y;
        case NumOp::Ne:
            return x != y;
        default:
            break;
        }
    }
    return num_compare_any(op, a, b);
}
// a op= b: the result is converted back to a's type.
void num_compound(NumOp op, Box& a, const Box& b);
// a = b with b converted to a's type.
void num_assign(Box& a, const Box& b);
// ++a / --a
void num_step(Box& a, int delta);
Value num_negate(const Box& a);
Value num_bitnot(const Box& a);
// Converts a number to the given kind, as a fresh box.
Value num_convert(const Box& a, NumKind to);
std::string num_to_string(const Box& a);
// Value::make(num_to_string(a)), the text made in the new value's box.
Value num_text_value(const Box& a);
// Room for the text of any whole number up to 64 bits, and its sign.
using WholeText = char[24];
// The text num_to_string() gives a whole number, written at the end of buf;
// gives where it starts (it ends at buf's end). Null for other kinds.
char* whole_number_text(const Box& a, WholeText& buf);
// The language name of an arithmetic kind ("int", "double", ...).
const char* num_kind_name(NumKind k);
bool num_is_integral(NumKind k);
bool num_is_zero(const Box& a);

// A static_cast that is defined for every input: floating values outside an
// integer type's range (and NaN) become 0, and values beyond a narrower
// floating type's range become infinite.
template <class T, class S> T num_cast(S v) {
    if constexpr (std::is_floating_point_v<S> && std::is_integral_v<T> &&
                  !std::is_same_v<T, bool>) {
        // The upper bound is exclusive: max() + 1 is a power of two and exact.
        constexpr long double hi = static_cast<long double>(std::numeric_limits<T>::max()) + 1.0L;
        constexpr long double lo = static_cast<long double>(std::numeric_limits<T>::min());
        long double x = static_cast<long double>(v);
        if (!(x > lo - 1.0L && x < hi))
            return T(0);
        return static_cast<T>(v);
    } else if constexpr (std::is_floating_point_v<S> && std::is_floating_point_v<T> &&
                         sizeof(T) < sizeof(S)) {
        if (v > static_cast<S>(std::numeric_limits<T>::max()))
            return std::numeric_limits<T>::infinity();
        if (v < static_cast<S>(std::numeric_limits<T>::lowest()))
            return -std::numeric_limits<T>::infinity();
        return static_cast<T>(v);
    } else {
        return static_cast<T>(v);
    }
}

template <class T> T num_get(const Box& b) {
    switch (b.kind) {
    case NumKind::Char:
        return static_cast<T>(*static_cast<const char*>(b.ptr));
    case NumKind::SChar:
        return static_cast<T>(*static_cast<const signed char*>(b.ptr));
    case NumKind::UChar:
        return static_cast<T>(*static_cast<const unsigned char*>(b.ptr));
    case NumKind::Short:
        return static_cast<T>(*static_cast<const short*>(b.ptr));
    case NumKind::UShort:
        return static_cast<T>(*static_cast<const unsigned short*>(b.ptr));
    case NumKind::Int:
        return static_cast<T>(*static_cast<const int*>(b.ptr));
    case NumKind::UInt:
        return static_cast<T>(*static_cast<const unsigned*>(b.ptr));
    case NumKind::Long:
        return static_cast<T>(*static_cast<const long*>(b.ptr));
    case NumKind::ULong:
        return static_cast<T>(*static_cast<const unsigned long*>(b.ptr));
    case NumKind::LLong:
        return static_cast<T>(*static_cast<const long long*>(b.ptr));
    case NumKind::ULLong:
        return static_cast<T>(*static_cast<const unsigned long long*>(b.ptr));
    case NumKind::Float:
        return num_cast<T>(*static_cast<const float*>(b.ptr));
    case NumKind::Double:
        return num_cast<T>(*static_cast<const double*>(b.ptr));
    case NumKind::LDouble:
        return num_cast<T>(*static_cast<const long double*>(b.ptr));
    case NumKind::None:
        break;
    }
    return T{};
}

} // namespace chai
