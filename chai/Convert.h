// Embedding interface: a host (the editor) may include this header.
// Automatic conversion between boxed values and the parameters and results
// of C++ functions, and the wrapper that makes a C++ callable a Function.
#pragma once

#include "chai/Function.h"
#include "chai/Number.h"

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace chai {

class bad_boxed_cast : public std::runtime_error {
public:
    explicit bad_boxed_cast(const std::string& what) : std::runtime_error(what) {}
};

namespace detail {

template <class P> struct Arg {
    using D = std::remove_cvref_t<std::remove_pointer_t<std::remove_cvref_t<P>>>;
    static constexpr bool is_ptr = std::is_pointer_v<std::remove_cvref_t<P>>;
    static constexpr bool mut_ref =
        (std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>) ||
        (is_ptr && !std::is_const_v<std::remove_pointer_t<std::remove_cvref_t<P>>>);

    static ParamSpec describe() {
        if constexpr (std::is_same_v<D, Value>) {
            return ParamSpec{};
        } else {
            ParamSpec s;
            s.type = &typeid(D);
            s.num = num_kind_of<D>();
            s.mut_ref = mut_ref;
            return s;
        }
    }

    static decltype(auto) get(const Value& v) {
        if constexpr (std::is_same_v<D, Value>) {
            return (v);
        } else if constexpr (is_ptr) {
            return static_cast<D*>(v.box().ptr);
        } else if constexpr (is_number_v<D> && !mut_ref) {
            return num_get<D>(v.box());
        } else {
            return static_cast<std::conditional_t<mut_ref, D&, const D&>>(
                *static_cast<D*>(v.box().ptr));
        }
    }
};

// C text parameters take script strings.
template <> struct Arg<const char*> {
    static ParamSpec describe() {
        ParamSpec s;
        s.type = &typeid(std::string);
        return s;
    }
    static const char* get(const Value& v) {
        return static_cast<std::string*>(v.box().ptr)->c_str();
    }
};

// What keeps the object of v alive. A string in v's box itself: the box,
// seen as the string (as the string's own owner would be); a number there:
// the box; anything else: its owner.
inline std::shared_ptr<void> keeper_of(const Value& v) {
    const Box& b = v.box();
    if (b.holds_text())
        return std::shared_ptr<void>(v.box_ptr(), b.ptr);
    if (b.ptr == &b.num)
        return v.box_ptr();
    return b.owner;
}

// Wraps a C++ result; a reference result keeps the object it came from alive.
template <class R> Value to_value(R&& r, std::span<Value> args) {
    using D = std::remove_cvref_t<R>;
    if constexpr (std::is_same_v<D, Value>) {
        return std::forward<R>(r);
    } else if constexpr (std::is_same_v<D, const char*> || std::is_same_v<D, char*>) {
        return Value::make(std::string(r ? r : ""));
    } else if constexpr (std::is_lvalue_reference_v<R>) {
        Value v = Value::ref(r);
        if (!args.empty())
            v.box().owner = keeper_of(args[0]);
        return v;
    } else {
        return Value::make(std::forward<R>(r));
    }
}

template <class F, class R, class... Ps> class CppFunction final : public Function {
public:
    explicit CppFunction(F f)
        : Function(static_cast<int>(sizeof...(Ps)), std::span<const ParamSpec>(specs())),
          m_f(std::move(f)) {}

    Value call(Interp& in, std::span<Value> args) const override {
        return invoke(in, args, std::index_sequence_for<Ps...>{});
    }
    ParamSpec result() const override {
        ParamSpec r;
        if constexpr (std::is_void_v<R>) {
            r.type = &typeid(VoidType);
        } else {
            using U = std::remove_cvref_t<R>;
            if constexpr (!std::is_same_v<U, Value>) {
                r.type = &typeid(U);
                r.num = num_kind_of<U>();
            }
        }
        return r;
    }

private:
    static const std::array<ParamSpec, sizeof...(Ps)>& specs() {
        static const std::array<ParamSpec, sizeof...(Ps)> table{Arg<Ps>::describe()...};
        return table;
    }
    template <size_t... I>
    Value invoke([[maybe_unused]] Interp& in, std::span<Value> a, std::index_sequence<I...>) const {
        if constexpr (std::is_void_v<R>) {
            m_f(Arg<Ps>::get(a[I])...);
            return void_of(in);
        } else {
            return to_value<R>(m_f(Arg<Ps>::get(a[I])...), a);
        }
    }
    F m_f;
};

template <class R, class... Ps, class F> FunctionPtr make_cpp(F f) {
    return std::make_shared<CppFunction<F, R, Ps...>>(std::move(f));
}

template <class Sig> struct SigTraits;
template <class R, class... A> struct SigTraits<R(A...)> {
    template <class F> static FunctionPtr make(F f) { return make_cpp<R, A...>(std::move(f)); }
};

template <class M> struct CallTraits;
template <class C, class R, class... A> struct CallTraits<R (C::*)(A...) const> {
    using Sig = R(A...);
};
template <class C, class R, class... A> struct CallTraits<R (C::*)(A...)> { using Sig = R(A...); };

} // namespace detail

// A free function, a member function (the object is the first parameter),
// a data member (read and written in place) or a lambda.
template <class R, class... A> FunctionPtr fun(R (*f)(A...)) {
    return detail::make_cpp<R, A...>(f);
}

template <class R, class C, class... A> FunctionPtr fun(R (C::*f)(A...)) {
    return detail::make_cpp<R, C&, A...>(
        [f](C& obj, A... a) -> R { return (obj.*f)(std::forward<A>(a)...); });
}

template <class R, class C, class... A> FunctionPtr fun(R (C::*f)(A...) const) {
    return detail::make_cpp<R, const C&, A...>(
        [f](const C& obj, A... a) -> R { return (obj.*f)(std::forward<A>(a)...); });
}

template <class T, class C>
requires(!std::is_function_v<T>) FunctionPtr fun(T C::*field) {
    return detail::make_cpp<T&, C&>([field](C& obj) -> T& { return obj.*field; });
}

template <class F>
requires requires {
    &F::operator();
}
FunctionPtr fun(F f) {
    return detail::SigTraits<typename detail::CallTraits<decltype(&F::operator())>::Sig>::make(
        std::move(f));
}

// A callable with an explicitly given signature, e.g. fun<int(int, int)>(f).
template <class Sig, class F> FunctionPtr fun(F f) {
    return detail::SigTraits<Sig>::make(std::move(f));
}

template <class Sig> struct ConstructorOf;
template <class T, class... A> struct ConstructorOf<T(A...)> {
    static FunctionPtr make() {
        return detail::make_cpp<T, A...>([](A... a) { return T(std::forward<A>(a)...); });
    }
};

// A constructor of T from the given parameters: constructor<T(float, float)>().
template <class Sig> FunctionPtr constructor() {
    return ConstructorOf<Sig>::make();
}

// The assignment of one T to another, registered as "=".
template <class T> FunctionPtr assign() {
    return detail::make_cpp<T&, T&, const T&>([](T& a, const T& b) -> T& { return a = b; });
}

// A type to register under a name.
struct TypeRegistration {
    const std::type_info* type;
    const TypeOps* ops;
};

template <class T> TypeRegistration user_type() {
    return TypeRegistration{&typeid(T), ops_of<T>()};
}

// Values for add(): by reference (std::ref), by shared pointer, or copied.
template <class T> Value var(std::reference_wrapper<T> r) {
    return Value::ref(r.get());
}
template <class T> Value var(std::shared_ptr<T> p) {
    return Value::shared(std::move(p));
}
template <class T> Value var(T v) {
    return Value::make(std::move(v), false);
}
template <class T> Value const_var(T v) {
    Value r = Value::make(std::move(v), false);
    r.box().is_const = true;
    return r;
}

// Unboxes a value; arithmetic values convert between number types.
template <class T> T boxed_cast(const Value& v) {
    using D = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<D, Value>) {
        return v;
    } else {
        if constexpr (is_number_v<D> && !std::is_reference_v<T>) {
            if (v.is_number())
                return num_get<D>(v.box());
        }
        if (!v.is<D>())
            throw bad_boxed_cast(std::string("Cannot perform boxed_cast to ") + typeid(D).name());
        return static_cast<T>(v.as<D>());
    }
}

} // namespace chai
