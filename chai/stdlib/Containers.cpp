// Vector, Map and Pair operations.
#include "chai/Charges.h"
#include "chai/Errors.h"
#include "chai/Interpreter.h"
#include "chai/Limits.h"
#include "chai/Native.h"
#include "chai/stdlib/Library.h"
#include "chai/stdlib/Range.h"

namespace chai::stdlib {

namespace {

size_t checked_index(const Vector& v, long long i, bool allow_end) {
    size_t limit = v.size() + (allow_end ? 1 : 0);
    if (i < 0 || static_cast<size_t>(i) >= limit)
        throw std::out_of_range(index_out_of_range(i, v.size()));
    return static_cast<size_t>(i);
}

// Element handles moved (a Vector's insert and erase) for one step of the run.
constexpr size_t kMovesPerStep = 16;

// One more element in a container of `size`: counted against the run's limits.
void grow(size_t size) {
    check_size(size + 1);
    charge_memory(sizeof(Value) + kBoxBytes);
}

// The same for a Vector, whose buffer may have to grow for it: refused
// before the larger buffer is allocated when the run could not hold it.
void grow(const Vector& v) {
    if (!grow_fits(v.size())) [[unlikely]]
        grow(v.size());
    check_growth_of(v);
}

// A range_error, as the language raises it: `catch (runtime_error e)` takes
// it, `catch (out_of_range e)` does not.
void need_elements(const Vector& v, const char* what) {
    if (v.empty())
        throw std::range_error(std::string(what) + " called on an empty Vector");
}

// An undefined value (a Map's element read before it was set) is not kept
// in a Vector, as a declaration does not keep it.
void need_value(Interp& in, const Value& x) {
    if (x.is_undef()) [[unlikely]]
        in.fail(nullptr, "Missing clone or copy constructor for right hand side of equation");
}

// Equal sizes and equal elements in order (for a Map, equal keys too).
template <class C> bool same_elements(Interp& in, const Value& a, const Value& b) {
    if (a.as<C>().size() != b.as<C>().size())
        return false;
    // A script == may change either container: compare copies.
    C x, y;
    if constexpr (std::is_same_v<C, Map>) {
        x = a.as<C>();
        y = b.as<C>();
    } else {
        x = copy_handles(a.as<C>());
        y = copy_handles(b.as<C>());
    }
    if (x.size() != y.size())
        return false;
    auto iy = y.begin();
    for (auto ix = x.begin(); ix != x.end(); ++ix, ++iy) {
        in.charge(1);
        if constexpr (std::is_same_v<C, Map>) {
            in.charge(ix->first.size() / kTextBytesPerStep);
            if (ix->first != iy->first || !same_value(in, ix->second, iy->second))
                return false;
        } else if (!same_value(in, *ix, *iy)) {
            return false;
        }
    }
    return true;
}

// contains(m, x) for an x that is no key: whether one of the Map's
// elements (its key/value pairs, as a walk gives them) is x, compared as
// contains compares a Vector's elements: a pair (Pair or a walked element)
// whose first is one of the keys and whose second equals that key's value.
// Anything but a pair is in no Map.
Value holds_pair(Interp& in, std::span<Value> a) {
    const Pair* p = pair_in(a[1].box());
    if (!p || !p->first.is<std::string>())
        return Value::make(false);
    in.charge(1);
    const Map& m = a[0].as<Map>();
    auto it = m.find(p->first.as<std::string>());
    if (it == m.end())
        return Value::make(false);
    // A script == may change the Map: compare handles of the two values.
    const Value held = it->second;
    const Value wanted = p->second;
    return Value::make(same_value(in, held, wanted));
}

} // namespace

void add_containers(Tables& t) {
    t.add_function("Vector", fun([]() { return Vector(); }));
    // Vector(v) and Map(m): a copy, as `var b = a` makes one (its elements
    // shared with the source), counted and charged as that copy is.
    const auto copy_of = [](Interp&, std::span<Value> a) {
        Value copy = a[0].clone();
        copy.box().temp = true;
        return copy;
    };
    t.add_function("Vector", native(1, copy_of, {param<Vector>()}));
    t.add_function("Map", native(1, copy_of, {param<Map>()}));
    t.add_function("size", fun([](const Vector& v) { return v.size(); }));
    t.add_function("empty", fun([](const Vector& v) { return v.empty(); }));
    t.add_function("clear", fun([](Vector& v) { v.clear(); }));
    t.add_function("push_back", native(2,
                                       [](Interp& in, std::span<Value> a) {
                                           auto& v = a[0].as<Vector>();
                                           need_value(in, a[1]);
                                           grow(v);
                                           v.push_back(adopt(a[1]));
                                           return Value::void_value();
                                       },
                                       {param<Vector&>()}));
    t.add_function("push_front", native(2,
                                        [](Interp& in, std::span<Value> a) {
                                            auto& v = a[0].as<Vector>();
                                            need_value(in, a[1]);
                                            grow(v);
                                            charge_steps(v.size() / kMovesPerStep);
                                            v.insert(v.begin(), adopt(a[1]));
                                            return Value::void_value();
                                        },
                                        {param<Vector&>()}));
    t.add_function("pop_back", fun([](Vector& v) {
                       need_elements(v, "pop_back");
                       v.pop_back();
                   }));
    t.add_function("back", fun([](Vector& v) -> Value {
                       need_elements(v, "back");
                       return v.back();
                   }));
    t.add_function("front", fun([](Vector& v) -> Value {
                       need_elements(v, "front");
                       return v.front();
                   }));
    t.add_function("erase_at", fun([](Vector& v, long long i) {
                       charge_steps(v.size() / kMovesPerStep);
                       v.erase(v.begin() + static_cast<long>(checked_index(v, i, false)));
                   }));
    t.add_function("insert_at",
                   native(3,
                          [](Interp& in, std::span<Value> a) {
                              auto& v = a[0].as<Vector>();
                              need_value(in, a[2]);
                              size_t i = checked_index(v, num_get<long long>(a[1].box()), true);
                              grow(v);
                              charge_steps(v.size() / kMovesPerStep);
                              v.insert(v.begin() + static_cast<long>(i), adopt(a[2]));
                              return Value::void_value();
                          },
                          {param<Vector&>(), param<long long>()}));
    for (bool eq : {true, false}) {
        t.add_function(eq ? "==" : "!=",
                       native(2,
                              [eq](Interp& in, std::span<Value> a) {
                                  return Value::make(same_elements<Vector>(in, a[0], a[1]) == eq);
                              },
                              {param<Vector>(), param<Vector>()}));
        t.add_function(eq ? "==" : "!=",
                       native(2,
                              [eq](Interp& in, std::span<Value> a) {
                                  return Value::make(same_elements<Map>(in, a[0], a[1]) == eq);
                              },
                              {param<Map>(), param<Map>()}));
    }
    t.add_function(
        "at", fun([](Vector& v, long long i) -> Value { return v[checked_index(v, i, false)]; }));
    t.add_function("at", fun([](Map& m, const std::string& k) -> Value {
                       auto it = m.find(k);
                       if (it == m.end())
                           throw std::out_of_range("map::at");
                       return it->second;
                   }));

    t.add_function("Map", fun([]() { return Map(); }));
    t.add_function("size", fun([](const Map& m) { return m.size(); }));
    t.add_function("empty", fun([](const Map& m) { return m.empty(); }));
    t.add_function("clear", fun([](Map& m) { m.clear(); }));
    t.add_function("count", fun([](const Map& m, const std::string& k) { return m.count(k); }));
    t.add_function("contains",
                   fun([](const Map& m, const std::string& k) { return m.count(k) > 0; }));
    t.add_function("contains", untyped_definition(native(2, holds_pair, {param<Map>()})));
    t.add_function("erase", fun([](Map& m, const std::string& k) { return m.erase(k); }));
    // insert keeps a copy of the pair's value, insert_ref the value itself;
    // a key already there stays as it is.
    for (bool byRef : {false, true})
        for (const ParamSpec& pair : {param<Pair>(), param<MapPair>()})
            t.add_function(
                byRef ? "insert_ref" : "insert",
                native(2,
                       [byRef](Interp&, std::span<Value> a) {
                           const Pair& p = *pair_in(a[1].box());
                           if (!p.first.is<std::string>())
                               throw exception::runtime_failure("Map keys must be strings");
                           auto& m = a[0].as<Map>();
                           grow(m.size());
                           m.emplace(p.first.as<std::string>(), byRef ? p.second : adopt(p.second));
                           return Value::void_value();
                       },
                       {param<Map&>(), pair}));
    // insert of a Map adds each of its pairs, copied; keys already there
    // keep their values.
    t.add_function("insert", native(2,
                                    [](Interp&, std::span<Value> a) {
                                        // The map may be inserted into itself: walk a copy.
                                        const Map from = a[1].as<Map>();
                                        auto& m = a[0].as<Map>();
                                        for (auto& [k, v] : from) {
                                            charge_steps(1);
                                            if (m.count(k))
                                                continue;
                                            grow(m.size());
                                            m.emplace(k, adopt(v));
                                        }
                                        return Value::void_value();
                                    },
                                    {param<Map&>(), param<Map>()}));
    t.add_function("keys", fun([](const Map& m) {
                       charge_elements(m.size());
                       Vector v;
                       v.reserve(m.size());
                       for (auto& [k, e] : m) {
                           charge_steps(1);
                           v.push_back(Value::make(k, false));
                       }
                       return v;
                   }));

    // A Pair holds what it was made of: a variable given is shared with it
    // (p.first = x sets the variable), a literal stays constant.
    t.add_function("Pair", native(2, [](Interp&, std::span<Value> a) {
                       bind_name(a[0]);
                       bind_name(a[1]);
                       return Value::make(Pair{a[0], a[1]});
                   }));
    t.add_function("Pair", native(1, copy_of, {param<Pair>()}));
    // A map's key/value pair: the value is held as given (insert copies it,
    // insert_ref keeps it).
    t.add_function("Map_Pair", native(2,
                                      [](Interp&, std::span<Value> a) {
                                          return Value::make(MapPair{{adopt(a[0]), a[1]}});
                                      },
                                      {param<std::string>()}));
    t.add_function("first", fun([](Pair& p) -> Value { return p.first; }));
    t.add_function("second", fun([](Pair& p) -> Value { return p.second; }));
    // A Map's key is no place to store: a walk's pair gives a fresh copy of
    // it, so `p.first = x` is "Error, cannot assign to temporary value.".
    t.add_function("first", fun([](MapPair& p) -> Value {
                       Value key = p.first.clone();
                       key.box().temp = true;
                       return key;
                   }));
    t.add_function("second", fun([](MapPair& p) -> Value { return p.second; }));
}

} // namespace chai::stdlib
