// The functional helpers scripts use on containers: for_each, map, filter,
// foldl, join and friends.
#include "chai/ArgList.h"
#include "chai/Errors.h"
#include "chai/Interpreter.h"
#include "chai/Native.h"
#include "chai/stdlib/Library.h"
#include "chai/stdlib/Range.h"
#include "chai/stdlib/Text.h"

#include <algorithm>

#include <cmath>

namespace chai::stdlib {

namespace {

Value call1(Interp& in, const Value& f, const Value& a) {
    Value args[1] = {a};
    return in.call_value(f, args, nullptr);
}

Value call2(Interp& in, const Value& f, const Value& a, const Value& b) {
    Value args[2] = {a, b};
    return in.call_value(f, args, nullptr);
}

// A copy of the elements, charged to the run before it is made.
Vector items(const Value& c) {
    if (c.is<Vector>())
        return elements_of(c);
    if (c.is<Map>()) {
        const Map& m = c.as<Map>();
        // A pair and its key for each element.
        charge_elements(m.size());
        charge_elements(m.size());
        Vector v;
        v.reserve(m.size());
        for (auto& [k, e] : m) {
            charge_steps(1);
            v.push_back(Value::make(Pair{Value::make(k, false), e}, false));
        }
        return v;
    }
    throw exception::runtime_failure("Expected a Vector or a Map");
}

bool truthy(const Value& v) {
    if (!v.is<bool>())
        throw exception::runtime_failure("Predicate did not return a bool");
    return v.as<bool>();
}

// How many elements take(c, n) and drop(c, n) pass: n counted down by one
// while it is above zero, so 1.5 is two.
size_t count_down(double n, size_t size) {
    if (!(n > 0))
        return 0;
    return n >= static_cast<double>(size) ? size : static_cast<size_t>(std::ceil(n));
}

// a < b or a > b, as the operator `name` (op for two numbers).
bool holds(Interp& in, NumOp op, const char* name, const Value& a, const Value& b) {
    if (a.is_number() && b.is_number())
        return num_compare(op, a.box(), b.box());
    Value args[2] = {a, b};
    return truthy(in.call_named(name, args, nullptr));
}

// x % 2 == 0, with the operators' own errors for what has no remainder.
bool is_even(Interp& in, const Value& x) {
    Value args[2] = {x, Value::make(2)};
    Value r = x.is_number() ? num_binary(NumOp::Mod, x.box(), args[1].box())
                            : in.call_named("%", args, nullptr);
    return in.equals(r, Value::make(0), nullptr);
}

Value add(Interp& in, const Value& a, const Value& b) {
    if (a.is_number() && b.is_number())
        return num_binary(NumOp::Add, a.box(), b.box());
    Value args[2] = {a, b};
    return in.call_named("+", args, nullptr);
}

// reverse(m): a Map keeps its keys in order, so its reversed copy is a
// copy of it, made and charged as `var n = m` makes one, with values of
// their own as reverse gives a Vector's elements (own_copies). The values
// are made a block of entries at a time, each block charged first, so a
// large Map's copy looks at the run's bounds and its stop as it goes.
Value reversed_map(Interp&, std::span<Value> a) {
    Value copy = a[0].clone();
    Map& m = copy.as<Map>();
    const size_t n = m.size();
    size_t i = 0;
    for (auto& e : m) {
        if (i % MapEntries::kBlock == 0) {
            const size_t piece = std::min(MapEntries::kBlock, n - i);
            charge_memory(piece * kBoxBytes);
            charge_steps(piece);
        }
        e.second = adopt(e.second);
        ++i;
    }
    copy.box().temp = true;
    return copy;
}

} // namespace

void add_functional(Tables& t) {
    t.add_function("for_each", guarded_definition(native(2, [](Interp& in, std::span<Value> a) {
                       for (auto& e : items(a[0])) {
                           in.charge(1);
                           call1(in, a[1], e);
                       }
                       return Value::void_value();
                   })));
    t.add_function("map", untyped_definition(native(2, [](Interp& in, std::span<Value> a) {
                       Vector list = items(a[0]);
                       charge_elements(list.size());
                       Vector out;
                       out.reserve(list.size());
                       for (auto& e : list) {
                           in.charge(1);
                           out.push_back(adopt(call1(in, a[1], e)));
                       }
                       return Value::make(std::move(out));
                   })));
    t.add_function("filter", untyped_definition(native(2, [](Interp& in, std::span<Value> a) {
                       Vector out;
                       for (auto& e : items(a[0])) {
                           in.charge(1);
                           if (truthy(call1(in, a[1], e))) {
                               charge_elements(1);
                               out.push_back(adopt(e));
                           }
                       }
                       return Value::make(std::move(out));
                   })));
    t.add_function("foldl", guarded_definition(native(3, [](Interp& in, std::span<Value> a) {
                       // The element first, then what the fold has so far,
                       // kept of the initial value's type.
                       Value acc = adopt(a[2]);
                       for (auto& e : items(a[0])) {
                           in.charge(1);
                           acc = fold_step(in, acc, call2(in, a[1], e, acc));
                       }
                       return acc;
                   })));
    t.add_function("sum", untyped_definition(native(1,
                                                    [](Interp& in, std::span<Value> a) {
                                                        Value acc = Value::make(0.0);
                                                        for (auto& e : items(a[0])) {
                                                            in.charge(1);
                                                            acc = add(in, e, acc);
                                                        }
                                                        return acc;
                                                    },
                                                    {param<Vector>()})));
    t.add_function("product",
                   untyped_definition(
                       native(1,
                              [](Interp& in, std::span<Value> a) {
                                  Value acc = Value::make(1.0);
                                  for (auto& e : items(a[0])) {
                                      in.charge(1);
                                      if (!e.is_number())
                                          throw exception::runtime_failure("product needs numbers");
                                      acc = num_binary(NumOp::Mul, e.box(), acc.box());
                                  }
                                  return acc;
                              },
                              {param<Vector>()})));
    t.add_function("join", untyped_definition(native(2,
                                                     [](Interp& in, std::span<Value> a) {
                                                         TextBuilder s(in);
                                                         bool first = true;
                                                         for (auto& e : items(a[0])) {
                                                             in.charge(1);
                                                             if (!first)
                                                                 s += a[1].as<std::string>();
                                                             first = false;
                                                             s += in.to_string(e);
                                                         }
                                                         return s.finish();
                                                     },
                                                     {param<Vector>(), param<std::string>()})));
    // New Vectors hold elements of their own (own_copies).
    t.add_function("reverse", fun([](const Vector& v) {
                       Vector r = own_copies(v, 0, v.size());
                       std::reverse(r.begin(), r.end());
                       return r;
                   }));
    t.add_function("reverse", native(1, reversed_map, {param<Map>()}));
    // concat starts from a copy of its first Vector, as `var r = a` makes
    // one (the same elements), and adds the second's as push_back adds them.
    t.add_function("concat", guarded_definition(fun([](const Vector& a, const Vector& b) {
                       check_size(a.size() + b.size());
                       charge_copy(a.size());
                       Vector r = copy_handles(a);
                       Vector tail = own_copies(b, 0, b.size());
                       r.insert(r.end(), std::make_move_iterator(tail.begin()),
                                std::make_move_iterator(tail.end()));
                       return r;
                   })));
    t.add_function("take", untyped_definition(fun([](const Vector& v, double n) {
                       return own_copies(v, 0, count_down(n, v.size()));
                   })));
    t.add_function("drop", untyped_definition(fun([](const Vector& v, double n) {
                       return own_copies(v, count_down(n, v.size()), v.size());
                   })));
    t.add_function("contains", untyped_definition(native(
                                   2,
                                   [](Interp& in, std::span<Value> a) {
                                       // A script == may change the vector: walk a copy.
                                       Vector items = elements_of(a[0]);
                                       for (auto& e : items) {
                                           in.charge(1);
                                           if (e.type() && a[1].type() &&
                                               (e.is_number() == a[1].is_number()) &&
                                               (e.is_number() || *e.type() == *a[1].type()) &&
                                               in.equals(e, a[1], nullptr))
                                               return Value::make(true);
                                       }
                                       return Value::make(false);
                                   },
                                   {param<Vector>()})));
    t.add_function("max", untyped_definition(native(2, [](Interp& in, std::span<Value> a) {
                       return holds(in, NumOp::Gt, ">", a[0], a[1]) ? a[0] : a[1];
                   })));
    t.add_function("min", untyped_definition(native(2, [](Interp& in, std::span<Value> a) {
                       return holds(in, NumOp::Lt, "<", a[0], a[1]) ? a[0] : a[1];
                   })));
    t.add_function("even", untyped_definition(native(1, [](Interp& in, std::span<Value> a) {
                       return Value::make(is_even(in, a[0]));
                   })));
    t.add_function("odd", untyped_definition(native(1, [](Interp& in, std::span<Value> a) {
                       return Value::make(!is_even(in, a[0]));
                   })));
    t.add_function("abs", native(1,
                                 [](Interp&, std::span<Value> a) {
                                     Value zero = Value::make(0);
                                     return num_compare(NumOp::Lt, a[0].box(), zero.box())
                                                ? num_negate(a[0].box())
                                                : a[0];
                                 },
                                 {param<double>()}));
}

} // namespace chai::stdlib
