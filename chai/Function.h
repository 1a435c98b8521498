// Embedding interface: a host (the editor) may include this header.
// Callable things: C++ functions, script functions and lambdas, and the
// records that let scripts hold functions and objects as values.
#pragma once

#include "chai/StringMap.h"
#include "chai/Value.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace chai {

class Interp;
// The engine's shared constant for "no value", for functions without a result.
const Value& void_of(Interp& in);

// What one parameter accepts.
struct ParamSpec {
    const std::type_info* type = nullptr; // nullptr: any value
    NumKind num = NumKind::None;          // arithmetic parameter (converts)
    bool mut_ref = false;                 // non-const reference: exact, non-const
    bool any_number = false;              // any arithmetic value, without conversion
    std::string dyn;                      // a script class name (dynamic objects)
};

enum class Match { None = 0, Exact = 1, Convert = 2 };

// Where a function comes from, for a script's definitions of the same name
// and for the choice between overloads that take a call equally well. The
// language's own library has C++ functions and definitions written in the
// language, some without parameter types or guard, some with a guard; the
// standard library's functions here stand for those (one definition may
// be split into functions by type, which still count as untyped).
enum class Origin : std::uint8_t {
    Own,     // a host's or a script's function
    Cpp,     // the standard library's, a C++ function as its parameters say
    Untyped, // the standard library's, for a definition without types or guard
    Guarded, // the standard library's, for a guarded definition
};

class Function {
public:
    Function(int arity, std::vector<ParamSpec> params)
        : m_arity(arity), m_owned(std::move(params)), m_params(m_owned),
          m_specificity(count_specific(m_params)) {}
    // Parameters kept elsewhere for the function's whole life (C++ wrappers
    // share one immutable table per signature).
    Function(int arity, std::span<const ParamSpec> params)
        : m_arity(arity), m_params(params), m_specificity(count_specific(m_params)) {}
    Function(const Function&) = delete;
    Function& operator=(const Function&) = delete;
    virtual ~Function() = default;

    int arity() const { return m_arity; } // -1: any number of arguments
    std::span<const ParamSpec> params() const { return m_params; }

    virtual Value call(Interp& in, std::span<Value> args) const = 0;
    // call() for arguments nothing reads afterwards (a call's own list of
    // evaluated arguments): the function may move from them.
    virtual Value call_taking(Interp& in, std::span<Value> args) const { return call(in, args); }
    virtual bool has_guard() const { return false; }
    virtual bool guard(Interp&, std::span<Value>) const { return true; }
    // The script values the function holds (captures, bound arguments), for
    // the cycle collector.
    virtual void values(std::vector<const Value*>&) const {}
    // What the function gives back (the default: any value).
    virtual ParamSpec result() const { return {}; }
    // The annotation written before a script function's definition.
    virtual std::string annotation() const { return {}; }

    Match match(std::span<const Value> args) const;
    // How closely the parameters name types: more specific functions win.
    // Each parameter of a type counts two, one of any number one. The
    // standard library's functions that stand for a definition in the
    // language count none.
    int specificity() const { return m_specificity; }

    Origin origin() const { return m_origin; }
    // Marks a function of the standard library; only while the library is
    // made, before anything else holds the function.
    void set_origin(Origin o) {
        m_origin = o;
        if (o == Origin::Untyped || o == Origin::Guarded)
            m_specificity = 0;
    }

    // How closely these parameters name types (see specificity()).
    static int count_specific(std::span<const ParamSpec> params);

private:
    int m_arity;
    std::vector<ParamSpec> m_owned;
    std::span<const ParamSpec> m_params;
    int m_specificity;
    Origin m_origin = Origin::Own;
};

// Whether a script's definition `def` repeats `existing`, a function of the
// same name: both take the same number of arguments, neither has a guard,
// and their parameters are the same (for a function of the standard
// library, those of the definition it stands for). Such a definition is
// refused.
bool redefines(const Function& def, const Function& existing);

using FunctionPtr = std::shared_ptr<const Function>;

// The functions under one name. Most names have one or two, kept inline so
// that a list costs a single allocation.
class Overloads {
public:
    Overloads() = default;
    Overloads(const Overloads& o) {
        reserve(o.size());
        for (auto& f : o)
            push_back(f);
    }
    Overloads& operator=(const Overloads& o) {
        if (this != &o) {
            Overloads copy(o);
            std::swap(m_inline, copy.m_inline);
            std::swap(m_heap, copy.m_heap);
            std::swap(m_n, copy.m_n);
        }
        return *this;
    }

    void reserve(size_t n) {
        if (n > kInline)
            m_heap.reserve(n);
    }
    // Puts f at place i, after the first i functions.
    void insert(size_t i, FunctionPtr f) {
        push_back(std::move(f));
        FunctionPtr* first = m_heap.empty() ? m_inline : m_heap.data();
        std::rotate(first + i, first + m_n - 1, first + m_n);
    }
    void push_back(FunctionPtr f) {
        if (m_n < kInline && m_heap.empty()) {
            m_inline[m_n++] = std::move(f);
            return;
        }
        if (m_heap.empty())
            for (size_t i = 0; i < m_n; ++i)
                m_heap.push_back(std::move(m_inline[i]));
        m_heap.push_back(std::move(f));
        ++m_n;
    }
    size_t size() const { return m_n; }
    bool empty() const { return m_n == 0; }
    const FunctionPtr* begin() const { return m_heap.empty() ? m_inline : m_heap.data(); }
    const FunctionPtr* end() const { return begin() + m_n; }
    const FunctionPtr& operator[](size_t i) const { return begin()[i]; }

private:
    static constexpr size_t kInline = 2;
    FunctionPtr m_inline[kInline];
    std::vector<FunctionPtr> m_heap;
    size_t m_n = 0;
};

// A function as a script value ("Function"): one or more overloads.
struct FunctionHandle {
    std::shared_ptr<const Overloads> overloads;
    std::string name;
};

// An object of a script-defined class, or a plain Dynamic_Object.
struct DynamicObject {
    std::string type_name = "Dynamic_Object";
    StringMap attrs;
    // An explicit object takes no attributes beyond those it has.
    bool is_explicit = false;
};

namespace detail {
template <> struct holds_memory<DynamicObject> : std::true_type {};
} // namespace detail

using Vector = std::vector<Value>;
using Map = StringMap;

// Two values (`Pair(a, b)`), holding what it was made of.
struct Pair {
    Value first;
    Value second;
};

// An element of a Map as a walk over it sees it (`Map_Pair`): first is the
// key, second the Map's own element.
struct MapPair : Pair {};

// The Pair a box holds, a Map's element pair included; null for any other
// value.
inline const Pair* pair_in(const Box& b) {
    if (!b.ops || !b.ptr)
        return nullptr;
    if (same_ops_type(b.ops, ops_of<Pair>()))
        return static_cast<const Pair*>(b.ptr);
    if (same_ops_type(b.ops, ops_of<MapPair>()))
        return static_cast<const MapPair*>(b.ptr);
    return nullptr;
}

// A value thrown by a script with throw() and not caught there. what() is
// "Uncaught exception thrown by script", then ": " and the value as
// `shown` gives it (Interp::thrown).
struct ThrownValue : std::exception {
    explicit ThrownValue(Value v, const std::string& shown = {})
        : value(std::move(v)),
          text("Uncaught exception thrown by script" + (shown.empty() ? "" : ": " + shown)) {}
    const char* what() const noexcept override { return text.c_str(); }
    Value value;
    std::string text;
};

} // namespace chai
