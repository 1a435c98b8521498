// The sequence functions over every kind of range (Vector, Map, string and
// Range): map, filter, foldl, reduce, take/drop and their _while forms,
// zip, zip_with, collate, concat, sum, product, join, find, contains,
// back_inserter; the comparisons by name (lt, gt, ...) and now.
//
// Every function works on a copy of the element list, so a callback that
// changes the container cannot leave the walk pointing at freed elements.
#include "chai/Errors.h"
#include "chai/Interpreter.h"
#include "chai/Native.h"
#include "chai/stdlib/Library.h"
#include "chai/stdlib/Range.h"
#include "chai/stdlib/Text.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace chai::stdlib {

namespace {

using Body = NativeFunction::Body;

Value call_with(Interp& in, const Value& f, std::initializer_list<Value> args) {
    Vector list(args);
    return in.call_value(f, list, nullptr);
}

bool predicate(Interp& in, const Value& f, const Value& e) {
    Value r = call_with(in, f, {e});
    if (!r.is<bool>())
        throw exception::runtime_failure("Predicate did not return a bool");
    return r.as<bool>();
}

bool predicate2(Interp& in, const Value& f, const Value& x, const Value& y) {
    Value r = call_with(in, f, {x, y});
    if (!r.is<bool>())
        throw exception::runtime_failure("Comparison did not return a bool");
    return r.as<bool>();
}

// n counted down by one while it is above zero (1.5 is two elements).
long long count_of(const Value& n) {
    if (!n.is_number())
        throw exception::runtime_failure("Expected a number of elements");
    long double x = num_get<long double>(n.box());
    if (!(x > 0))
        return 0;
    return x >= 9e18L ? std::numeric_limits<long long>::max()
                      : static_cast<long long>(std::ceil(x));
}

// The result of take/drop/filter: a string for a string, else a Vector.
// Charged before it is made.
Value rebuild(const Value& like, const Vector& items, size_t from, size_t to) {
    if (like.is<std::string>()) {
        check_size(to - from);
        charge_steps((to - from) / kTextBytesPerStep);
        std::string s;
        s.reserve(to - from);
        for (size_t i = from; i < to; ++i)
            s += items[i].as<char>();
        return Value::make(std::move(s));
    }
    charge_elements(to - from);
    charge_steps(to - from);
    Vector out;
    out.reserve(to - from);
    for (size_t i = from; i < to; ++i)
        out.push_back(adopt(items[i]));
    return Value::make(std::move(out));
}

Value add_values(Interp& in, const Value& a, const Value& b, NumOp op, const char* name) {
    if (a.is_number() && b.is_number())
        return num_binary(op, a.box(), b.box());
    Value args[2] = {a, b};
    return in.call_named(name, args, nullptr);
}

// Registers body under name for each listed type of the first parameter;
// the other parameters accept anything unless given.
// The overloads, one per kind of container, of one definition of the
// language's library, marked as standing for it with `definition`.
void for_each_kind(Tables& t, const std::string& name, int arity,
                   FunctionPtr (*definition)(FunctionPtr), std::initializer_list<ParamSpec> kinds,
                   const Body& body, std::vector<ParamSpec> rest = {}) {
    for (const ParamSpec& k : kinds) {
        std::vector<ParamSpec> params{k};
        params.insert(params.end(), rest.begin(), rest.end());
        t.add_function(name, definition(native(arity, body, params)));
    }
}

// map of a string gives a string: each result a char, or a number taken
// as a char as a string's push_back takes it.
Value map_text(Interp& in, std::span<Value> a) {
    Vector items = elements_of(a[0]);
    check_size(items.size());
    charge_memory(items.size());
    std::string out;
    out.reserve(items.size());
    for (auto& e : items) {
        in.charge(1);
        Value r = call_with(in, a[1], {e});
        if (!r.is_number())
            throw exception::runtime_failure("map of a string makes a string: the function gave " +
                                             in.type_name(r) + ", not a char");
        out.push_back(num_get<char>(r.box()));
    }
    return Value::make(std::move(out));
}

Value map_body(Interp& in, std::span<Value> a) {
    if (a[0].is<std::string>())
        return map_text(in, a);
    Vector items = elements_of(a[0]);
    charge_elements(items.size());
    Vector out;
    out.reserve(items.size());
    for (auto& e : items) {
        in.charge(1);
        out.push_back(adopt(call_with(in, a[1], {e})));
    }
    return Value::make(std::move(out));
}

Value filter_body(Interp& in, std::span<Value> a) {
    Vector items = elements_of(a[0]);
    Vector kept;
    for (auto& e : items) {
        in.charge(1);
        if (predicate(in, a[1], e))
            kept.push_back(e);
    }
    return rebuild(a[0], kept, 0, kept.size());
}

Value for_each_body(Interp& in, std::span<Value> a) {
    for (auto& e : elements_of(a[0])) {
        in.charge(1);
        call_with(in, a[1], {e});
    }
    return Value::void_value();
}

// f(element, what the fold has so far), kept of the initial value's type
// (fold_step); sum and product start from 0.0 and 1.0, so their results
// are floating.
Value foldl_body(Interp& in, std::span<Value> a) {
    Value acc = adopt(a[2]);
    for (auto& e : elements_of(a[0])) {
        in.charge(1);
        acc = fold_step(in, acc, call_with(in, a[1], {e, acc}));
    }
    return acc;
}

Value sum_body(Interp& in, std::span<Value> a) {
    Value acc = Value::make(0.0);
    for (auto& e : elements_of(a[0])) {
        in.charge(1);
        acc = add_values(in, e, acc, NumOp::Add, "+");
    }
    return acc;
}

Value product_body(Interp& in, std::span<Value> a) {
    Value acc = Value::make(1.0);
    for (auto& e : elements_of(a[0])) {
        in.charge(1);
        acc = add_values(in, e, acc, NumOp::Mul, "*");
    }
    return acc;
}

Value join_body(Interp& in, std::span<Value> a) {
    TextBuilder s(in);
    bool first = true;
    for (auto& e : elements_of(a[0])) {
        in.charge(1);
        if (!first)
            s += a[1].as<std::string>();
        first = false;
        s += in.to_string(e);
    }
    return s.finish();
}

Value take_body(Interp&, std::span<Value> a) {
    Vector items = elements_of(a[0]);
    size_t k = std::min<size_t>(items.size(), static_cast<size_t>(count_of(a[1])));
    return rebuild(a[0], items, 0, k);
}

Value drop_body(Interp&, std::span<Value> a) {
    Vector items = elements_of(a[0]);
    size_t k = std::min<size_t>(items.size(), static_cast<size_t>(count_of(a[1])));
    return rebuild(a[0], items, k, items.size());
}

Value take_while_body(Interp& in, std::span<Value> a) {
    Vector items = elements_of(a[0]);
    size_t k = 0;
    while (k < items.size() && (in.charge(1), predicate(in, a[1], items[k])))
        ++k;
    return rebuild(a[0], items, 0, k);
}

Value drop_while_body(Interp& in, std::span<Value> a) {
    Vector items = elements_of(a[0]);
    size_t k = 0;
    while (k < items.size() && (in.charge(1), predicate(in, a[1], items[k])))
        ++k;
    return rebuild(a[0], items, k, items.size());
}

// f(what the fold has so far, element), from the first element on: what
// it has so far keeps the first element's type, as foldl's keeps its initial
// value's (fold_step), so reduce([3, 0.1, 63], `*`) is an int. The
// language's reduce is guarded to two elements or more: fewer fail as its
// guard does.
Value reduce_body(Interp& in, std::span<Value> a) {
    Vector items = elements_of(a[0]);
    if (items.size() < 2)
        throw exception::guard_error();
    Value acc = adopt(items[0]);
    for (size_t i = 1; i < items.size(); ++i) {
        in.charge(1);
        acc = fold_step(in, acc, call_with(in, a[1], {acc, items[i]}));
    }
    return acc;
}

Value find_body(Interp& in, std::span<Value> a) {
    Range r = make_range(a[0]);
    while (!r.empty()) {
        in.charge(1);
        Value e = r.at(0);
        bool hit = a.size() > 2 ? predicate2(in, a[2], e, a[1]) : same_value(in, e, a[1]);
        if (hit)
            break;
        if (r.reversed)
            --r.hi;
        else
            ++r.lo;
    }
    return Value::make(std::move(r));
}

// any_of (all_of when `all`): whether f holds for some (every) element.
template <bool all> Value any_of_body(Interp& in, std::span<Value> a) {
    for (auto& e : elements_of(a[0])) {
        in.charge(1);
        if (predicate(in, a[1], e) != all)
            return Value::make(!all);
    }
    return Value::make(all);
}

Value contains_body(Interp& in, std::span<Value> a) {
    for (auto& e : elements_of(a[0])) {
        in.charge(1);
        if (predicate2(in, a[2], e, a[1]))
            return Value::make(true);
    }
    return Value::make(false);
}

NumOp compare_op(const std::string& op) {
    if (op == "<")
        return NumOp::Lt;
    if (op == ">")
        return NumOp::Gt;
    if (op == "<=")
        return NumOp::Le;
    if (op == ">=")
        return NumOp::Ge;
    if (op == "==")
        return NumOp::Eq;
    return NumOp::Ne;
}

} // namespace

Value fold_step(Interp& in, const Value& acc, Value result) {
    const Box& a = acc.box();
    const Box& r = result.box();
    if (a.kind != NumKind::None && r.kind != NumKind::None) {
        if (a.kind == r.kind)
            return result;
        // A number of the accumulator's kind, given the result as an
        // assignment gives it (Interp::assign).
        Value converted = num_convert(a, a.kind);
        num_assign(converted.box(), r);
        return converted;
    }
    if (!a.ops || (r.ops && same_ops_type(a.ops, r.ops)))
        return result;
    // Values of different types: what an assignment of them makes (a
    // host's or a script's `=` for the two), or its error. The language's
    // accumulator is a variable of foldl's own: the initial value itself
    // is never assigned to.
    Value target = adopt(acc);
    in.assign_in_call(target, result);
    return target;
}

void add_sequences(Tables& t) {
    const ParamSpec str = param<std::string>();
    const ParamSpec range = param<Range>();
    const ParamSpec vec = param<Vector>();
    const ParamSpec map = param<Map>();
    const ParamSpec text = param<std::string>();

    // Vector and Map already have these; strings and Ranges join them.
    for_each_kind(t, "map", 2, untyped_definition, {str, range}, map_body);
    for_each_kind(t, "filter", 2, untyped_definition, {str, range}, filter_body);
    for_each_kind(t, "for_each", 2, guarded_definition, {str, range}, for_each_body);
    for_each_kind(t, "foldl", 3, guarded_definition, {str, range}, foldl_body);
    for_each_kind(t, "sum", 1, untyped_definition, {map, str, range}, sum_body);
    for_each_kind(t, "product", 1, untyped_definition, {map, str, range}, product_body);
    for_each_kind(t, "join", 2, untyped_definition, {map, str, range}, join_body, {text});
    for_each_kind(t, "take", 2, untyped_definition, {map, str, range}, take_body);
    for_each_kind(t, "drop", 2, untyped_definition, {map, str, range}, drop_body);

    for_each_kind(t, "take_while", 2, untyped_definition, {vec, map, str, range}, take_while_body);
    for_each_kind(t, "drop_while", 2, untyped_definition, {vec, map, str, range}, drop_while_body);
    for_each_kind(t, "reduce", 2, guarded_definition, {vec, map, str, range}, reduce_body);
    for_each_kind(t, "find", 2, untyped_definition, {vec, map, range}, find_body);
    // Not for strings: find(string, string, position) is the string search.
    for_each_kind(t, "find", 3, guarded_definition, {vec, map, range}, find_body);
    // A string's character: the range from where it stands (find(string,
    // string) is the string search).
    for_each_kind(t, "find", 2, untyped_definition, {str}, find_body, {param<char>()});
    for_each_kind(t, "any_of", 2, guarded_definition, {vec, map, str, range}, any_of_body<false>);
    for_each_kind(t, "all_of", 2, guarded_definition, {vec, map, str, range}, any_of_body<true>);

    t.add_function("zip", untyped_definition(native(2, [](Interp& in, std::span<Value> a) {
                       Vector x = elements_of(a[0]);
                       Vector y = elements_of(a[1]);
                       const size_t n = std::min(x.size(), y.size());
                       // Each element a pair of two: refused before it is made.
                       charge_elements(n);
                       charge_elements(n);
                       charge_elements(n);
                       Vector out;
                       out.reserve(n);
                       for (size_t i = 0; i < n; ++i) {
                           in.charge(1);
                           out.push_back(Value::make(Vector{adopt(x[i]), adopt(y[i])}, false));
                       }
                       return Value::make(std::move(out));
                   })));
    t.add_function("zip_with", untyped_definition(native(3, [](Interp& in, std::span<Value> a) {
                       Vector x = elements_of(a[1]);
                       Vector y = elements_of(a[2]);
                       const size_t n = std::min(x.size(), y.size());
                       charge_elements(n);
                       Vector out;
                       out.reserve(n);
                       for (size_t i = 0; i < n; ++i) {
                           in.charge(1);
                           out.push_back(adopt(call_with(in, a[0], {x[i], y[i]})));
                       }
                       return Value::make(std::move(out));
                   })));
    t.add_function("collate", untyped_definition(native(2, [](Interp&, std::span<Value> a) {
                       return Value::make(Vector{adopt(a[0]), adopt(a[1])});
                   })));
    t.add_function("concat", guarded_definition(native(2, [](Interp& in, std::span<Value> a) {
                       if (a[0].is<std::string>() && a[1].is<std::string>()) {
                           const std::string& x = a[0].as<std::string>();
                           const std::string& y = a[1].as<std::string>();
                           check_size(x.size() + y.size());
                           in.charge((x.size() + y.size()) / kTextBytesPerStep);
                           return Value::make(x + y);
                       }
                       Vector x = elements_of(a[0]);
                       Vector y = elements_of(a[1]);
                       charge_elements(x.size() + y.size());
                       Vector out;
                       out.reserve(x.size() + y.size());
                       // A Vector's elements are shared, as in concat of two Vectors.
                       const bool share_first = a[0].is<Vector>();
                       for (auto* part : {&x, &y})
                           for (auto& e : *part) {
                               in.charge(1);
                               out.push_back(part == &x && share_first ? e : adopt(e));
                           }
                       return Value::make(std::move(out));
                   })));

    t.add_function(
        "back_inserter", untyped_definition(native(1, [](Interp&, std::span<Value> a) {
            Value target = a[0];
            if (!target.is<Vector>() && !target.is<std::string>())
                throw exception::runtime_failure("back_inserter needs a Vector or a string");
            if (target.is_const())
                throw exception::runtime_failure("back_inserter needs a container that can change");
            auto list = std::make_shared<Overloads>();
            list->push_back(native(1, [target](Interp& i, std::span<Value> x) {
                // Each addition is counted as push_back and += count it.
                if (target.is<Vector>()) {
                    check_size(target.as<Vector>().size() + 1);
                    charge_elements(1);
                    target.as<Vector>().push_back(adopt(x[0]));
                } else if (x[0].is<char>()) {
                    check_size(target.as<std::string>().size() + 1);
                    charge_memory(1);
                    target.as<std::string>().push_back(x[0].as<char>());
                } else if (x[0].is<std::string>()) {
                    const std::string& piece = x[0].as<std::string>();
                    check_size(target.as<std::string>().size() + piece.size());
                    charge_memory(piece.size());
                    i.charge(piece.size() / kTextBytesPerStep);
                    target.as<std::string>() += piece;
                } else {
                    throw exception::runtime_failure(
                        "Only chars and strings can be added to a string, not " +
                        i.type_name(x[0]));
                }
                return Value::void_value();
            }));
            return Value::make(FunctionHandle{list, "back_inserter"});
        })));

    // contains(range, value, compare): whether compare(element, value) holds
    // for some element; without compare, whether an element equals value.
    for_each_kind(t, "contains", 3, guarded_definition, {vec, map, str, range}, contains_body);
    for_each_kind(t, "contains", 2, untyped_definition, {str, range},
                  [](Interp& in, std::span<Value> a) {
                      for (auto& e : elements_of(a[0])) {
                          in.charge(1);
                          if (same_value(in, e, a[1]))
                              return Value::make(true);
                      }
                      return Value::make(false);
                  });

    // The comparisons by name, for passing to contains, sort and friends.
    static const std::pair<const char*, const char*> named[] = {
        {"lt", "<"}, {"gt", ">"}, {"lte", "<="}, {"gte", ">="}, {"eq", "=="}, {"ne", "!="}};
    for (auto& [name, op] : named) {
        std::string oper = op;
        t.add_function(name, untyped_definition(native(2, [oper](Interp& in, std::span<Value> a) {
                           if (a[0].is_number() && a[1].is_number())
                               return Value::make(
                                   num_compare(compare_op(oper), a[0].box(), a[1].box()));
                           Value args[2] = {a[0], a[1]};
                           return in.call_named(oper, args, nullptr);
                       })));
    }
    t.add_function("now", native(0, [](Interp&, std::span<Value>) {
                       using Clock = std::chrono::steady_clock;
                       std::chrono::duration<double> s = Clock::now().time_since_epoch();
                       return Value::make(s.count());
                   }));
}

} // namespace chai::stdlib
