// range(), retro() and the Range operations, and generate_range().
#include "chai/Errors.h"
#include "chai/Interpreter.h"
#include "chai/Limits.h"
#include "chai/Native.h"
#include "chai/TextChars.h"
#include "chai/stdlib/Library.h"
#include "chai/stdlib/Range.h"

#include <stdexcept>
#include <string>

namespace chai::stdlib {

namespace {

// Turns a Vector, a Map, a string or a Range into a list of elements and lets scripts walk that
// list from either end. elements_of charges for the list and builds it, make_range wraps it in a
// Range over the positions from lo up to but not including hi, and the functions registered by
// add_ranges read it or move those two bounds. need_elements guards the reads and pops against an
// empty Range. generate stands apart: it counts out a new Vector of numbers.
Range& need_elements(Range& r, const char* what) {
    if (r.empty())
        throw std::range_error(std::string(what) + " called on an empty Range");
    return r;
}

// Steps by one from `from` while the value is not above `to`: 1 to 3.5 gives 1, 2, 3.
Value generate(Interp& in, const Value& from, const Value& to) {
    if (!from.is_number() || !to.is_number())
        throw exception::runtime_failure("generate_range needs two numbers");
    // Subtracted as long double so that unsigned ends cannot wrap: 5 to 3 gives -2, and so an
    // empty Vector below.
    long double span = num_get<long double>(to.box()) - num_get<long double>(from.box());
    // As long as the literal [a..b] may be.
    if (span + 1 > kMaxElements)
        throw exception::runtime_failure("generate_range of more than " +
                                         std::to_string(kMaxElements) + " elements");
    Vector out;
    if (span < 0)
        return Value::make(std::move(out));
    // Refused before it is made when the run cannot hold it.
    charge_elements(static_cast<size_t>(span) + 1);
    out.reserve(static_cast<size_t>(span) + 1);
    Value one = Value::make(1);
    Value cur = num_convert(from.box(), from.box().kind);
    while (num_compare(NumOp::Le, cur.box(), to.box())) {
        in.charge(1);
        Value next = num_binary(NumOp::Add, cur.box(), one.box());
        // The sum of from's type and int may be wider: keep from's type.
        out.push_back(num_convert(cur.box(), from.box().kind));
        out.back().box().temp = false;
        cur = num_convert(next.box(), from.box().kind);
        // Equality also stops the loop: a floating value so large that adding one leaves it
        // unchanged would otherwise be added again and again.
        if (!num_compare(NumOp::Gt, cur.box(), out.back().box()))
            break; // the type wrapped around at its largest value
    }
    return Value::make(std::move(out));
}

} // namespace

// Keep these four types in step with the branches of elements_of, which throws for anything else.
bool is_sequence(const Value& v) {
    return v.is<Vector>() || v.is<Map>() || v.is<std::string>() || v.is<Range>();
}

// Pays for n handles only, not for the objects behind them; new values go through charge_elements
// instead.
void charge_copy(size_t n) {
    check_size(n);
    charge_memory(n * sizeof(Value));
}

// Takes the positions first up to but not including last, so 2 and 5 give three elements. The test
// on n keeps the unsigned subtraction from wrapping when last is below first. The caller must keep
// last within the list.
Vector own_copies(const Vector& from, size_t first, size_t last) {
    const size_t n = last > first ? last - first : 0;
    charge_elements(n);
    charge_steps(n);
    Vector out;
    out.reserve(n);
    for (size_t i = first; i < last; ++i)
        out.push_back(adopt(from[i]));
    return out;
}

Vector elements_of(const Value& v) {
    // Copies of the handles, or new values (pairs, chars): charged before
    // they are made.
    if (v.is<Vector>()) {
        charge_copy(v.as<Vector>().size());
        return copy_handles(v.as<Vector>());
    }
    if (v.is<Map>()) {
        const size_t n = v.as<Map>().size();
        // A pair and its key for each element.
        charge_elements(n);
        charge_elements(n);
        Vector out;
        out.reserve(n);
        for (auto& [k, e] : v.as<Map>()) {
            charge_steps(1);
            Value key = Value::make(k, false);
            // The pair's key is a value of its own, not the Map's key, and is marked constant.
            key.box().is_const = true;
            out.push_back(Value::make(MapPair{{key, e}}, false));
        }
        return out;
    }
    if (v.is<std::string>()) {
        const std::string& s = v.as<std::string>();
        // Elements are single chars, so a character stored as several bytes counts as several
        // elements.
        charge_elements(s.size());
        charge_steps(s.size());
        Vector out;
        out.reserve(s.size());
        // Each char bound to the string, as s[k] is (chai/TextChars.h).
        for (size_t k = 0; k < s.size(); ++k)
            out.push_back(text_char(v, k));
        return out;
    }
    if (v.is<Range>()) {
        const Range& r = v.as<Range>();
        charge_copy(r.size());
        Vector out;
        out.reserve(r.size());
        for (size_t i = 0; i < r.size(); ++i) {
            charge_steps(1);
            out.push_back(r.at(i));
        }
        return out;
    }
    throw exception::runtime_failure("Expected a Vector, a Map, a string or a Range");
}

// A Range argument is copied with its bounds and direction, so popping the result leaves the
// argument where it was. A container is listed once, here: elements added to it later do not
// appear in the Range.
Range make_range(const Value& container) {
    if (container.is<Range>())
        return container.as<Range>();
    auto items = std::make_shared<const Vector>(elements_of(container));
    return Range{items, 0, items->size(), false};
}

// Numbers compare across kinds, so 1 equals 1.0; other values must share a type first.
bool same_value(Interp& in, const Value& a, const Value& b) {
    if (a.is_number() && b.is_number())
        return num_compare(NumOp::Eq, a.box(), b.box());
    if (!a.type() || !b.type() || *a.type() != *b.type())
        return false;
    auto eq = in.core.functions("==");
    if (!eq)
        return false;
    // Overloads of == are tried for a match before the call, so two values that none accepts count
    // as different.
    Value args[2] = {a, b};
    bool callable = false;
    for (auto& f : *eq)
        callable = callable || f->match(args) != Match::None;
    return callable && in.equals(a, b, nullptr);
}

void add_ranges(Tables& t) {
    t.add_type("Range", TypeEntry{&typeid(Range), ops_of<Range>(), nullptr});
    for (ParamSpec p : {param<Vector>(), param<Map>(), param<std::string>(), param<Range>()}) {
        t.add_function(
            "range",
            native(1, [](Interp&, std::span<Value> a) { return Value::make(make_range(a[0])); },
                   {p}));
        t.add_function("retro", native(1,
                                       [](Interp&, std::span<Value> a) {
                                           // Only the local copy is flipped. retro of a Range that
                                           // is already reversed restores the forward order.
                                           Range r = make_range(a[0]);
                                           r.reversed = !r.reversed;
                                           return Value::make(std::move(r));
                                       },
                                       {p}));
    }
    t.add_function("empty", fun([](const Range& r) { return r.empty(); }));
    t.add_function("size", fun([](const Range& r) { return r.size(); }));
    t.add_function("front", fun([](Range& r) -> Value { return need_elements(r, "front").at(0); }));
    // need_elements runs before the argument of at() is worked out, so size() - 1 is never taken
    // of an empty Range.
    t.add_function(
        "back", fun([](Range& r) -> Value { return need_elements(r, "back").at(r.size() - 1); }));
    // Reversed, the front is the high end: with lo 0 and hi 3, pop_front leaves hi 2. The shared
    // element list itself is not changed.
    t.add_function("pop_front", fun([](Range& r) {
                       need_elements(r, "pop_front");
                       if (r.reversed)
                           --r.hi;
                       else
                           ++r.lo;
                   }));
    t.add_function("pop_back", fun([](Range& r) {
                       need_elements(r, "pop_back");
                       if (r.reversed)
                           ++r.lo;
                       else
                           --r.hi;
                   }));
    t.add_function("generate_range",
                   untyped_definition(native(2, [](Interp& in, std::span<Value> a) {
                       return generate(in, a[0], a[1]);
                   })));
}

} // namespace chai::stdlib
