// Embedding interface: a host (the editor) may include this header.
// Boxed values: every value a script touches is a shared box, so that
// variables, parameters and container elements can refer to the same datum.
#pragma once

#include "chai/BoxPool.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace chai {

// The arithmetic types the engine knows, in rank order.
enum class NumKind : std::uint8_t {
    None,
    Char,
    SChar,
    UChar,
    Short,
    UShort,
    Int,
    UInt,
    Long,
    ULong,
    LLong,
    ULLong,
    Float,
    Double,
    LDouble
};

template <class T> constexpr NumKind num_kind_of() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, char>)
        return NumKind::Char;
    else if constexpr (std::is_same_v<U, signed char>)
        return NumKind::SChar;
    else if constexpr (std::is_same_v<U, unsigned char>)
        return NumKind::UChar;
    else if constexpr (std::is_same_v<U, short>)
        return NumKind::Short;
    else if constexpr (std::is_same_v<U, unsigned short>)
        return NumKind::UShort;
    else if constexpr (std::is_same_v<U, int>)
        return NumKind::Int;
    else if constexpr (std::is_same_v<U, unsigned int>)
        return NumKind::UInt;
    else if constexpr (std::is_same_v<U, long>)
        return NumKind::Long;
    else if constexpr (std::is_same_v<U, unsigned long>)
        return NumKind::ULong;
    else if constexpr (std::is_same_v<U, long long>)
        return NumKind::LLong;
    else if constexpr (std::is_same_v<U, unsigned long long>)
        return NumKind::ULLong;
    else if constexpr (std::is_same_v<U, float>)
        return NumKind::Float;
    else if constexpr (std::is_same_v<U, double>)
        return NumKind::Double;
    else if constexpr (std::is_same_v<U, long double>)
        return NumKind::LDouble;
    else
        return NumKind::None;
}

// Whether two type_info objects name the same type. Types seen through
// different libraries have different objects with equal names; names
// mostly differ within their first few characters, so this compares them
// in place rather than through a library call.
inline bool same_type(const std::type_info& a, const std::type_info& b) {
    if (&a == &b)
        return true;
    const char* x = a.name();
    const char* y = b.name();
    if (x == y)
        return true;
    // Names starting with '*' are unique to their type.
    if (*x == '*' || *y == '*')
        return false;
    while (*x && *x == *y) {
        ++x;
        ++y;
    }
    return *x == *y;
}

template <class T>
constexpr bool is_number_v = num_kind_of<std::remove_cvref_t<T>>() != NumKind::None;

// What the engine knows about one C++ type: its identity, how to copy it and
// how to assign one object of it to another. One immutable record per type.
class StringMap;
struct DynamicObject;
struct Pair;
struct MapPair;
struct FunctionHandle;
namespace stdlib {
struct Range;
}

struct TypeOps {
    const std::type_info* type;
    std::shared_ptr<void> (*clone)(const void*);
    void (*assign)(void* dst, const void* src);
    // Bytes an object of the type holds, for the memory budget.
    std::size_t (*bytes)(const void*);
    // A hash of the type's name (0: not known): records of different types
    // are told apart without comparing names.
    std::uint64_t name_hash = 0;
    // Whether an object of the type can hold other values (the cycle
    // collector's containers, objects, pairs, ranges and functions).
    bool holds_values = false;
};

// The hash TypeOps::name_hash keeps; never 0.
inline std::uint64_t type_name_hash(const std::type_info& t) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char* c = t.name(); *c; ++c) {
        h ^= static_cast<unsigned char>(*c);
        h *= 1099511628211ull;
    }
    return h ? h : 1;
}

// Whether two records are of the same type.
inline bool same_ops_type(const TypeOps* a, const TypeOps* b) {
    if (a == b)
        return true;
    if (a->name_hash && b->name_hash && a->name_hash != b->name_hash)
        return false;
    return same_type(*a->type, *b->type);
}

// Bytes held by a container or string, for the memory budget.
std::size_t bytes_of(const std::type_info& t, const void* p);
// Takes bytes from the calling thread's run budget (chai/Limits.h).
void charge_memory(std::size_t bytes);
struct Box;
// A box has just been given a new object: counts it against the run's
// budget and notes containers for the cycle collector.
void note_made(Box& b);
// note_made() for a box just given a string: strings are most of what
// scripts make, so they skip the type tests.
void note_made_string(const std::string& s);

class Value;
// A copy of all of a container's element handles, its work counted as
// steps of the calling thread's run (chai/Limits.h) while it is made.
std::vector<Value> copy_handles(const std::vector<Value>& from);
// The work of copying a string of `size` chars (a step per
// kTextBytesPerStep), counted against the calling thread's run.
void charge_text_copy(std::size_t size);

namespace detail {
// A copy of *p for a value: the copies of strings and Vectors count their
// work as steps of the run before or while they are made (a Map's own copy
// does: StringMap), so that every way a script copies them is counted.
template <class U> U counted_copy(const U& p) {
    if constexpr (std::is_same_v<U, std::vector<Value>>)
        return copy_handles(p);
    else {
        if constexpr (std::is_same_v<U, std::string>)
            charge_text_copy(p.size());
        return p;
    }
}

// Whether values of U hold memory of their own beyond the object (strings
// and containers): an assignment of one is charged to the run's budget
// (bytes_of). Maps and objects say so where they are defined.
template <class U>
struct holds_memory
    : std::bool_constant<std::is_same_v<U, std::string> || std::is_same_v<U, std::vector<Value>>> {
};
// The types whose objects hold bytes beyond their own (bytes_of).
template <class U>
struct holds_heap_bytes
    : std::bool_constant<holds_memory<U>::value || std::is_same_v<U, StringMap> ||
                         std::is_same_v<U, DynamicObject>> {};
// The types whose objects can hold other values (the cycle collector's).
template <class U>
struct holds_values_of
    : std::bool_constant<std::is_same_v<U, std::vector<Value>> || std::is_same_v<U, StringMap> ||
                         std::is_same_v<U, DynamicObject> || std::is_same_v<U, Pair> ||
                         std::is_same_v<U, MapPair> || std::is_same_v<U, stdlib::Range> ||
                         std::is_same_v<U, FunctionHandle>> {};

// The record of ops_of<U>(), made once: kept out of line so that the look-up
// below is a few instructions where values are tested for their type.
template <class U> [[gnu::noinline]] TypeOps make_type_ops() {
    return TypeOps{
        &typeid(U),
        [](const void* p) -> std::shared_ptr<void> {
            if constexpr (std::is_copy_constructible_v<U>)
                return std::allocate_shared<U>(BoxAllocator<U>{},
                                               counted_copy(*static_cast<const U*>(p)));
            else
                return nullptr;
        },
        std::is_copy_assignable_v<U>
            ? +[](void* d, const void* s) {
                  if constexpr (std::is_copy_assignable_v<U>) {
                      const U& from = *static_cast<const U*>(s);
                      if constexpr (holds_memory<U>::value) {
                          // The copy is made, counted and charged before the
                          // target changes: a run that ends meanwhile leaves
                          // it as it was, and `from` may lie inside it.
                          charge_memory(sizeof(U) + bytes_of(typeid(U), &from));
                          U copy = counted_copy(from);
                          *static_cast<U*>(d) = std::move(copy);
                      } else {
                          *static_cast<U*>(d) = from;
                      }
                  }
              }
            : nullptr,
        [](const void* p) -> std::size_t {
            if constexpr (holds_heap_bytes<U>::value)
                return sizeof(U) + bytes_of(typeid(U), p);
            else
                return sizeof(U);
        },
        type_name_hash(typeid(U)), holds_values_of<U>::value};
}
} // namespace detail

template <class T> inline const TypeOps* ops_of() {
    using U = std::remove_cvref_t<T>;
    static const TypeOps ops = detail::make_type_ops<U>();
    return &ops;
}

union NumStore {
    bool b;
    char c;
    signed char sc;
    unsigned char uc;
    short s;
    unsigned short us;
    int i;
    unsigned int u;
    long l;
    unsigned long ul;
    long long ll;
    unsigned long long ull;
    float f;
    double d;
    long double ld;
};

// The capacity of a string in its own buffer (read at start: not every
// compiler takes it as a constant).
inline const std::size_t kShortCapacity = std::string().capacity();

// Bytes of a string's own buffer on the heap (none while it fits in the
// string itself), its terminating NUL included.
inline std::size_t text_buffer_bytes(const std::string& s) noexcept {
    return s.capacity() > kShortCapacity ? s.capacity() + 1 : 0;
}

// What a box counts for in the memory budget, whatever its layout: budgets
// and the footprints scripts see stay the same as the box changes.
constexpr std::size_t kBoxBytes = 64;

// One datum. Numbers and booleans live inline (ptr points at num), and so
// do the strings the engine makes (ptr points at text); other objects live
// behind owner, or are referenced without ownership.
struct Box {
    const TypeOps* ops = nullptr; // nullptr: undefined
    void* ptr = nullptr;
    std::shared_ptr<void> owner;
    NumKind kind = NumKind::None;
    bool is_const = false;
    bool temp = false;     // a fresh result that a declaration may adopt
    bool has_text = false; // text is live (and ptr points at it)
    // The inline storage: a string or a number. num lies apart from text's
    // start, so that ptr tells which.
    union {
        std::string text;
        struct {
            NumStore text_head;
            NumStore num;
        };
    };

    // num is left as it is: whatever makes a number writes it first.
    Box() {}
    // Releases what the box owns without recursing once per nesting level:
    // values nested hundreds of thousands deep are freed in a loop.
    ~Box() {
        if (has_text)
            text.~basic_string();
        // Tested as owner's destructor tests it, so that a box owning
        // nothing takes one test.
        if (owner.use_count() != 0)
            release();
    }
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    // Whether the box holds a string of its own in place.
    bool holds_text() const { return has_text; }
    // Whether what ptr points at lies in the box itself (a number, a bool,
    // the void value or a string): it lives exactly as long as the box.
    bool holds_inline() const { return ptr == &num || has_text; }
    // Gives the box a string made from `a` in place; the box must hold none.
    template <class... A> std::string& emplace_text(A&&... a) {
        ::new (static_cast<void*>(&text)) std::string(std::forward<A>(a)...);
        ptr = &text;
        has_text = true;
        return text;
    }
    // Ends the string held in place, if any; ptr is then null.
    void drop_text() noexcept {
        if (has_text) {
            text.~basic_string();
            has_text = false;
            ptr = nullptr;
        }
    }

private:
    void release();
};

// A box and the control block of its shared_ptr share one pooled block
// (the control block adds a vtable pointer and two counts).
static_assert(sizeof(Box) <= 80 && sizeof(Box) + 2 * sizeof(void*) <= kBoxBlock);
static_assert(alignof(Box) <= alignof(std::max_align_t));

// A new, undefined box, its storage from the thread's pool.
inline std::shared_ptr<Box> new_box() {
    return std::allocate_shared<Box>(BoxAllocator<Box>{});
}

class Value {
public:
    Value() : m_box(new_box()) {}
    explicit Value(std::shared_ptr<Box> b) : m_box(std::move(b)) {}
    // An empty slot with no box at all; only the engine's internals use it.
    explicit Value(std::nullptr_t) {}
    bool has_box() const { return m_box != nullptr; }

    template <class T> static Value make(T&& v, bool temp = true) {
        using U = std::remove_cvref_t<T>;
        auto b = new_box();
        b->ops = ops_of<U>();
        if constexpr (std::is_same_v<U, bool>) {
            b->num.b = v;
            b->ptr = &b->num;
        } else if constexpr (is_number_v<U>) {
            store_num(b->num, static_cast<U>(v));
            b->kind = num_kind_of<U>();
            b->ptr = &b->num;
        } else if constexpr (std::is_same_v<U, std::string>) {
            // Strings, most of what scripts make, live in the box itself.
            note_made_string(b->emplace_text(std::forward<T>(v)));
        } else {
            // Other small objects (containers) take a pooled block too.
            auto sp = std::allocate_shared<U>(BoxAllocator<U>{}, std::forward<T>(v));
            b->ptr = sp.get();
            b->owner = std::move(sp);
            note_made(*b);
        }
        b->temp = temp;
        return Value(std::move(b));
    }

    // A fresh string value of the n chars at p, made in its box.
    static Value make_text(const char* p, std::size_t n) {
        auto b = new_box();
        b->ops = ops_of<std::string>();
        note_made_string(b->emplace_text(p, n));
        b->temp = true;
        return Value(std::move(b));
    }

    // Refers to a C++ object owned elsewhere (member calls act on it).
    template <class T> static Value ref(T& obj) {
        using U = std::remove_cv_t<T>;
        auto b = new_box();
        b->ops = ops_of<U>();
        b->ptr = const_cast<U*>(&obj);
        if constexpr (is_number_v<U>)
            b->kind = num_kind_of<U>();
        b->is_const = std::is_const_v<T>;
        return Value(std::move(b));
    }

    template <class T> static Value shared(std::shared_ptr<T> sp) {
        using U = std::remove_cv_t<T>;
        auto b = new_box();
        b->ops = ops_of<U>();
        b->ptr = const_cast<U*>(sp.get());
        if constexpr (is_number_v<U>)
            b->kind = num_kind_of<U>();
        b->owner = std::move(sp);
        b->is_const = std::is_const_v<T>;
        return Value(std::move(b));
    }

    static Value void_value();

    Box& box() const { return *m_box; }
    const std::shared_ptr<Box>& box_ptr() const { return m_box; }

    bool is_undef() const { return m_box->ops == nullptr; }
    bool is_number() const { return m_box->kind != NumKind::None; }
    bool is_const() const { return m_box->is_const; }
    const std::type_info* type() const { return m_box->ops ? m_box->ops->type : nullptr; }

    template <class T> bool is() const {
        return m_box->ops && same_ops_type(m_box->ops, ops_of<std::remove_cvref_t<T>>());
    }
    template <class T> T& as() const { return *static_cast<T*>(m_box->ptr); }

    // A copy with its own storage (used when a declaration must not alias).
    Value clone() const;
    bool same_box(const Value& o) const { return m_box == o.m_box; }

private:
    template <class U> static void store_num(NumStore& n, U v) { *reinterpret_cast<U*>(&n) = v; }
    std::shared_ptr<Box> m_box;
};

struct VoidType {};

// A value given a name (a parameter, `this`, a capture, a caught value, a
// bound argument, a reference, a host's variable or global) is no longer
// fresh: a declaration from the name copies it, and the name keeps what it
// was given. A box already named is only read: other threads may read it.
inline void bind_name(const Value& v) {
    Box& b = v.box();
    if (b.temp)
        b.temp = false;
}

// Copies the content of src into dst's box, replacing what dst held; the
// copy's work counts as steps of the calling thread's run (chai/Limits.h).
void rebind_box(Box& dst, const Box& src);
// Adds the element handles from[first, last) to `to` in pieces, each
// counted as steps of the run (chai/Limits.h): the run's clock is seen
// while a large container is copied, and the copy stops there when the run
// is over its bounds.
void append_handles(std::vector<Value>& to, const std::vector<Value>& from, std::size_t first,
                    std::size_t last);

} // namespace chai
