// Evaluation of calls, method calls, attribute access and indexing, and
// overload dispatch.
#include "chai/ArgList.h"
#include "chai/Interpreter.h"
#include "chai/Limits.h"
#include "chai/TextChars.h"

#include <algorithm>
#include <cstring>

namespace chai {

namespace {
const size_t kToStringHash = name_hash("to_string");
const size_t kSizeHash = name_hash("size");

// Whether a name is the given one (compared in place: the length is known).
template <size_t N> bool is_name(const std::string& name, const char (&text)[N]) {
    return name.size() == N - 1 && std::memcmp(name.data(), text, N - 1) == 0;
}

// What x.size() counts in a box: a string's bytes, a Vector's or a Map's
// elements; None for anything else. The count is read when it is needed.
enum class Sized { None, String, Vector, Map };
Sized sized(const Box& b) {
    if (!b.ops || !b.ptr)
        return Sized::None;
    if (same_ops_type(b.ops, ops_of<std::string>()))
        return Sized::String;
    if (same_ops_type(b.ops, ops_of<Vector>()))
        return Sized::Vector;
    if (same_ops_type(b.ops, ops_of<Map>()))
        return Sized::Map;
    return Sized::None;
}
size_t count_of(const Box& b, Sized kind) {
    return kind == Sized::String   ? static_cast<const std::string*>(b.ptr)->size()
           : kind == Sized::Vector ? static_cast<const Vector*>(b.ptr)->size()
                                   : static_cast<const Map*>(b.ptr)->size();
}

// Whether n is a call x.size() with no arguments.
bool is_size_call(const Node& n) {
    return n.kind == NodeKind::MethodCall && n.kids.size() == 1 && n.hash == kSizeHash &&
           is_name(n.text, "size");
}
} // namespace

bool is_to_string_call(const Node& n) {
    return n.kind == NodeKind::Call && n.kids.size() == 2 && n.kids[0]->kind == NodeKind::Id &&
           n.kids[0]->hash == kToStringHash && is_name(n.kids[0]->text, "to_string");
}

void Interp::fail_cpp(const Node* at, const std::exception& e) const {
    try {
        fail(at, e.what());
    } catch (exception::eval_error& err) {
        err.kind = exception::kind_of(e);
        throw;
    }
}

void Interp::grow_refused(size_t size, const Node& at) {
    try {
        check_size(size + 1);
        charge_memory(sizeof(Value) + kBoxBytes);
    } catch (exception::budget_error& e) {
        over_budget(&at, e.reason);
    }
}

Value Interp::call(const Overloads& fs, std::span<Value> args, const std::string& name,
                   const Node* at) {
    return call(pick(fs, args), args, name, at);
}

const Function* Interp::pick(const Overloads& fs, std::span<Value> args) {
    const Function* chosen = nullptr;
    if (fs.size() == 1) {
        const Function& f = *fs[0];
        if (f.match(args) != Match::None && (!f.has_guard() || f.guard(*this, args)))
            chosen = &f;
    } else {
        // Usually the most specific exact match (or, without one, the only
        // converting one) has no guard: it is the choice.
        const Function* exact = nullptr;
        const Function* convert = nullptr;
        int converting = 0;
        for (auto& f : fs) {
            Match m = f->match(args);
            if (m == Match::Exact) {
                if (!exact || f->specificity() > exact->specificity())
                    exact = f.get();
            } else if (m == Match::Convert) {
                convert = f.get();
                ++converting;
            }
        }
        if (exact && !exact->has_guard())
            return exact;
        if (!exact && converting == 1 && !convert->has_guard())
            return convert;
        // Exact matches first: the most specifically typed, then in order
        // of definition.
        int best = -1;
        for (auto& f : fs)
            if (f->match(args) == Match::Exact)
                best = std::max(best, f->specificity());
        for (int s = best; s >= 0; --s)
            for (auto& f : fs)
                if (f->specificity() == s && f->match(args) == Match::Exact &&
                    (!f->has_guard() || f->guard(*this, args)))
                    return f.get();
        // The library's functions standing for the language's definitions
        // without types take numbers as they come, before any conversion.
        auto definition = [](const Function& f) {
            return f.origin() == Origin::Untyped || f.origin() == Origin::Guarded;
        };
        for (auto& f : fs)
            if (definition(*f) && f->match(args) == Match::Convert &&
                (!f->has_guard() || f->guard(*this, args)))
                return f.get();
        // Else a number is converted only where one function takes it so:
        // two (f(int) and f(double) for a float) are no choice, and the
        // call is a dispatch error, whatever their guards say.
        for (auto& f : fs) {
            if (definition(*f) || f->match(args) != Match::Convert)
                continue;
            if (chosen)
                return nullptr;
            chosen = f.get();
        }
        if (chosen && chosen->has_guard() && !chosen->guard(*this, args))
            chosen = nullptr;
    }
    return chosen;
}

namespace {
// Whether which overload of fs takes a call depends only on the types of
// its arguments (and, for a script object passed first, its class).
bool picks_by_shape(const Overloads& fs) {
    for (auto& f : fs) {
        if (f->has_guard())
            return false;
        auto ps = f->params();
        for (size_t i = 1; i < ps.size(); ++i)
            if (!ps[i].dyn.empty())
                return false;
    }
    return true;
}
} // namespace

const Function* Interp::pick_at(const Node& site, const Overloads& fs, std::span<Value> args) {
    if (fs.size() < 2 || args.size() > kPickArgs)
        return pick(fs, args);
    if (!m_picks && ++m_uncached_picks < kWarmUp)
        return pick(fs, args);
    if (!m_picks)
        m_picks = std::make_unique<std::array<PickEntry, kPickSlots>>();
    // Two places a site may be remembered in, so that two busy sites whose
    // addresses fall on the same place do not push each other out.
    const auto key = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&site));
    const size_t slot = static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 58) & (kPickSlots - 1);
    PickEntry* e0 = &(*m_picks)[slot];
    PickEntry* e1 = &(*m_picks)[slot ^ 1];
    PickEntry& e = e0->site == &site || (e1->site != &site && !e0->site) ? *e0
                   : e1->site == &site || !e1->site                      ? *e1
                                                                         : *e0;
    const std::uint64_t generation = core.generation();
    const DynamicObject* first = !args.empty() && args[0].is<DynamicObject>() && args[0].box().ptr
                                     ? &args[0].as<DynamicObject>()
                                     : nullptr;
    auto shape = [](const Value& v) {
        const Box& b = v.box();
        return ArgShape{b.ops, b.kind, b.is_const};
    };
    if (e.site == &site && e.functions == &fs && e.generation == generation &&
        e.count == args.size() && (!first || e.first_class == first->type_name)) {
        bool same = true;
        for (size_t i = 0; i < args.size() && same; ++i)
            same = e.shapes[i] == shape(args[i]);
        if (same)
            return e.chosen;
    }
    const Function* chosen = pick(fs, args);
    if (!picks_by_shape(fs) || generation != core.generation())
        return chosen;
    e.site = nullptr;
    e.first_class = first ? first->type_name : std::string();
    for (size_t i = 0; i < args.size(); ++i)
        e.shapes[i] = shape(args[i]);
    e.count = args.size();
    e.functions = &fs;
    e.chosen = chosen;
    e.generation = generation;
    e.site = &site;
    return chosen;
}

Value Interp::call(const Function* chosen, std::span<Value> args, const std::string& name,
                   const Node* at, bool dead_args) {
    if (!chosen)
        fail_dispatch(at, name, args);
    // Built-in functions may call back into scripts (printing, comparing,
    // bound functions): every call counts towards the native nesting bound.
    if (native_depth >= kMaxEvalDepth)
        fail_depth(at);
    tick(at);
    calls.emplace_back(file, at ? at->pos : FilePosition{});
    struct Pop {
        Interp& in;
        bool active = true;
        ~Pop() {
            if (active)
                in.calls.pop_back();
            --in.native_depth;
        }
    } pop{*this};
    ++native_depth;
    try {
        Value r = dead_args ? chosen->call_taking(*this, args) : chosen->call(*this, args);
        // A look at the bounds the function's work brought forward (its
        // allocations, steps noted where nothing may throw) is taken here,
        // so that a run over them ends at this call.
        if (steps >= next_check) [[unlikely]]
            check_work();
        // Other threads get the turn a look at the bounds inside the
        // function owed them, now that its work is over.
        if (yield_owed) [[unlikely]] {
            yield_owed = false;
            settle_steps();
            yield_turn(at);
            set_next_check();
        }
        return r;
    } catch (const exception::eval_error&) {
        throw;
    } catch (const ThrownValue&) {
        throw;
    } catch (const std::bad_alloc&) {
        calls.pop_back();
        pop.active = false;
        over_budget(at, "Out of memory");
    } catch (const std::exception& e) {
        // A C++ failure is reported at the call site.
        calls.pop_back();
        pop.active = false;
        fail_cpp(at, e);
    }
}

void Interp::assign_in_call(Value& lhs, const Value& rhs) {
    // assign() reports at a node: one without a place (line 0), whose
    // errors are placed again as fail() places an error without a node.
    static const Node kNoPlace;
    try {
        assign(lhs, rhs, kNoPlace);
    } catch (const exception::budget_error&) {
        throw; // placed by the expression being evaluated (guarded())
    } catch (const exception::eval_error& e) {
        if (e.start_position.line != 0)
            throw; // raised in a script's own `=`, at its place
        exception::eval_error placed = error_at(nullptr, e.reason, e.detail, true);
        placed.kind = e.kind;
        throw placed;
    }
}

Value Interp::call_value(const Value& f, std::span<Value> args, const Node* at) {
    if (f.is<FunctionHandle>()) {
        // The call may rebind the variable f lives in (a function replacing
        // itself): hold the handle and its overloads until the call is over.
        std::shared_ptr<void> keep = f.box().owner;
        const FunctionHandle& h = f.as<FunctionHandle>();
        std::shared_ptr<const Overloads> fs = h.overloads;
        if (keep)
            return call(*fs, args, h.name, at);
        std::string name = h.name;
        return call(*fs, args, name, at);
    }
    fail(at, "Error with function dispatch: value is not a function");
}

Value Interp::call_named(const std::string& name, std::span<Value> args, const Node* at) {
    std::shared_ptr<const Overloads> fs = resolve(name).functions;
    if (!fs)
        fail(at, "Can not find object: " + name);
    if (at)
        return call(pick_at(*at, *fs, args), args, name, at);
    return call(*fs, args, name, at);
}

Value Interp::operator_call(const std::string& op, std::span<Value> args, const Node& at) {
    return call_named(op, args, &at);
}

Value Interp::eval_call(const Node& n) {
    // to_string of a literal or a local variable (evaluating either does
    // nothing else) as below, without an argument list.
    if (n.kids.size() == 2 && n.kids[0]->kind == NodeKind::Id && n.kids[0]->hash == kToStringHash &&
        is_name(n.kids[0]->text, "to_string")) {
        const Value* a = peek(*n.kids[1]);
        if (a && (a->is_number() || a->is<std::string>() || a->is<bool>()) && !local(*n.kids[0]) &&
            standard(StandardName::ToString))
            return a->is_number() ? num_text_value(a->box()) : standard_text_value(*a);
    }
    ArgList args(n.kids.size() - 1);
    for (size_t i = 1; i < n.kids.size(); ++i)
        args.push(eval(*n.kids[i]));
    const Node& callee = *n.kids[0];
    if (callee.kind == NodeKind::Id) {
        if (Var* v = local(callee)) {
            Value f = v->value;
            return call_value(f, args.span(), &n);
        }
        // to_string of a number, string or bool, as the standard library
        // gives it, without dispatch while nothing has added to the name.
        if (n.kids.size() == 2 && callee.hash == kToStringHash &&
            is_name(callee.text, "to_string")) {
            const Value& a = args.span()[0];
            if ((a.is_number() || a.is<std::string>() || a.is<bool>()) &&
                standard(StandardName::ToString))
                return standard_text_value(a);
        }
        const NameEntry& e = resolve(callee.text, callee.hash);
        std::shared_ptr<const Overloads> fs = e.functions;
        Value g(nullptr);
        if (e.global && core.global(callee.text, g))
            return call_value(g, args.span(), &n);
        // f(x, ...) and x.f(...) are the same call: method_missing takes both.
        const Function* chosen = fs ? pick_at(n, *fs, args.span()) : nullptr;
        Value out(nullptr);
        if (!chosen && call_missing(callee.text, args.span(), n, out))
            return out;
        if (!fs)
            fail_call(n, "Can not find object: " + callee.text);
        if (!chosen)
            fail_dispatch(&n, callee.text, args.span(), true);
        return call(chosen, args.span(), callee.text, &n, true);
    }
    Value f = eval(callee);
    return call_value(f, args.span(), &n);
}

Value Interp::eval_method(const Node& n) {
    ArgList args(n.kids.size());
    for (auto& k : n.kids)
        args.push(eval(*k));
    auto span = args.span();
    const Value& obj = span[0];
    if (obj.is<DynamicObject>()) {
        auto& attrs = obj.as<DynamicObject>().attrs;
        auto it = attrs.find(n.text);
        if (it != attrs.end() && it->second.is<FunctionHandle>()) {
            Value f = it->second;
            // The object is "this" for the attribute's function only.
            struct ClearThis {
                const Value*& p;
                ~ClearThis() { p = nullptr; }
            } clear{pending_this};
            pending_this = &obj;
            return call_value(f, span.subspan(1), &n);
        }
    }
    // x.size() of a string, Vector or Map, as the standard library gives
    // it, without dispatch while nothing has added to the name; counted as
    // the call it stands for.
    if (const Sized kind = span.size() == 1 && n.hash == kSizeHash && is_name(n.text, "size")
                               ? sized(obj.box())
                               : Sized::None;
        kind != Sized::None && standard(StandardName::Size)) {
        if (native_depth >= kMaxEvalDepth)
            fail_depth(&n);
        tick(&n);
        return Value::make(count_of(obj.box(), kind));
    }
    std::shared_ptr<const Overloads> fs = resolve(n.text, n.hash).functions;
    const Function* chosen = fs ? pick_at(n, *fs, span) : nullptr;
    Value out(nullptr);
    if (!chosen && call_missing(n.text, span, n, out))
        return out;
    if (!fs)
        fail_call(n, "Can not find object: " + n.text);
    if (!chosen)
        fail_dispatch(&n, n.text, span, true);
    return call(chosen, span, n.text, &n, true);
}

const Box* Interp::size_operand(const Node& n, Box& out, const Node* first) {
    if (!is_size_call(n) || eval_depth >= kMaxEvalDepth || native_depth >= kMaxEvalDepth)
        return nullptr;
    const Value* obj = peek(*n.kids[0]);
    const Sized kind = obj ? sized(obj->box()) : Sized::None;
    if (kind == Sized::None || !standard(StandardName::Size))
        return nullptr;
    // eval() counts the call node, and eval_method() the call it stands for.
    if (first)
        tick(first);
    tick(&n);
    tick(&n);
    const size_t count = count_of(obj->box(), kind);
    out.ops = ops_of<size_t>();
    out.kind = num_kind_of<size_t>();
    out.num.ull = 0;
    std::memcpy(&out.num, &count, sizeof count);
    out.ptr = &out.num;
    return &out;
}

bool Interp::takes(const Overloads* fs, std::span<Value> args) {
    if (!fs)
        return false;
    for (auto& f : *fs)
        if (f->match(args) != Match::None && (!f->has_guard() || f->guard(*this, args)))
            return true;
    return false;
}

bool Interp::call_missing(const std::string& name, std::span<Value> args, const Node& n,
                          Value& out) {
    if (args.empty())
        return false;
    auto missing = core.functions("method_missing");
    if (!missing)
        return false;
    // method_missing(object, name, [arguments]) first; else the property
    // method_missing(object, name), whose value (a function) takes the
    // arguments when there are any.
    Value key = Value::make(name);
    Vector rest(args.begin() + 1, args.end());
    Value three[3] = {args[0], key, Value::make(std::move(rest))};
    if (takes(missing.get(), three)) {
        out = call(*missing, three, "method_missing", &n);
        return true;
    }
    Value two[2] = {args[0], key};
    if (!takes(missing.get(), two))
        return false;
    out = call(*missing, two, "method_missing", &n);
    if (args.size() > 1)
        out = call_value(out, args.subspan(1), &n);
    return true;
}

Value Interp::eval_dot(const Node& n) {
    Value obj = eval(*n.kids[0]);
    DynamicObject* dyn = obj.is<DynamicObject>() ? &obj.as<DynamicObject>() : nullptr;
    if (dyn) {
        auto it = dyn->attrs.find(n.text);
        if (it != dyn->attrs.end())
            return it->second;
    }
    std::shared_ptr<const Overloads> fs = resolve(n.text, n.hash).functions;
    Value args[1] = {obj};
    // A function of the same name that does not take the object leaves
    // the name to the object's attributes (o.name = ... on a new object),
    // or to method_missing for other objects.
    if (fs && takes(fs.get(), args))
        return call(*fs, args, n.text, &n);
    if (dyn)
        return new_attribute(obj, n.text, n);
    Value out(nullptr);
    if (call_missing(n.text, args, n, out))
        return out;
    if (fs) {
        const Function* chosen = pick(*fs, args);
        if (!chosen)
            fail_dispatch(&n, n.text, args, true);
        return call(chosen, args, n.text, &n);
    }
    fail_call(n, "Can not find object: " + n.text);
}

Value Interp::new_attribute(const Value& obj, const std::string& name, const Node& at) {
    DynamicObject& dyn = obj.as<DynamicObject>();
    if (dyn.is_explicit)
        fail(&at, "Can not add attribute '" + name + "' to an explicit object");
    if (obj.is_const())
        fail(&at, "Can not add attribute '" + name + "' to a constant object");
    grow_by_one(dyn.attrs.size(), at);
    return dyn.attrs.emplace(name, Value()).first->second;
}

namespace {
// The string a fresh key holds when nothing else holds it or its box, and
// it has the capacity a copy of it would have (the footprint counts keys'
// capacities): a new entry may take it instead of a copy.
[[gnu::always_inline]] inline std::string* sole_key(const Value& v) {
    Box& b = v.box();
    if (!b.temp || b.is_const || v.box_ptr().use_count() != 1)
        return nullptr;
    std::string* s = b.holds_text() ? &b.text
                     : b.ptr == b.owner.get() && b.owner.use_count() == 1
                         ? static_cast<std::string*>(b.ptr)
                         : nullptr;
    return s && s->capacity() == std::max(s->size(), kShortCapacity) ? s : nullptr;
}

// peek() for a literal, or a variable the parse placed (a name it did not
// place is looked up once, by eval()): null for anything else.
[[gnu::always_inline]] inline const Value* peek_placed(Interp& in, const Node& n) {
    if (n.kind == NodeKind::Literal)
        return &n.value;
    if (n.kind == NodeKind::Id && n.slot >= 0)
        if (Var* v = in.local(n))
            return &v->value;
    return nullptr;
}

// Whether a box holds its value in itself (a number or bool): assign()
// gives a new, undefined box a copy of it with no other work.
bool holds_inline(const Box& b) {
    return b.ops && b.ptr == &b.num;
}
} // namespace

// Inline in both callers, so that eval_index() has none of the work for an
// assignment's value.
[[gnu::always_inline]] inline Value Interp::index(const Node& n, const Value* value, bool& stored,
                                                  bool make_entry) {
    // A local variable or literal, as eval() gives it, without the call.
    const Value* held = peek_placed(*this, *n.kids[0]);
    Value c = held ? *held : eval(*n.kids[0]);
    Value i = eval(*n.kids[1]);
    if (c.is<Vector>() && i.is_number()) {
        auto& v = c.as<Vector>();
        long long k = index_of(i);
        if (k < 0 || static_cast<size_t>(k) >= v.size())
            fail_index(n, k, v.size());
        return v[static_cast<size_t>(k)];
    }
    if (c.is<Map>() && i.is<std::string>()) {
        auto& m = c.as<Map>();
        const std::string& key = i.as<std::string>();
        const std::uint32_t hash = key_hash(key);
        auto it = m.find(key, hash);
        if (it != m.end())
            return it->second;
        if (c.is_const())
            fail(&n, "Key not found: " + key);
        if (!make_entry)
            return Value();
        grow_by_one(m.size(), n);
        // The entry is new and undefined, the value assigned next a number
        // or bool from a literal or local variable: the entry is made
        // holding the copy assign() would give it.
        Value fresh;
        if (value && holds_inline(value->box())) {
            Box& b = fresh.box();
            const Box& from = value->box();
            b.ops = from.ops;
            b.kind = from.kind;
            b.num = from.num;
            b.ptr = &b.num;
            stored = true;
        }
        if (std::string* own = sole_key(i))
            return m.add_absent(std::move(*own), hash, std::move(fresh))->second;
        return m.add_absent(key, hash, std::move(fresh))->second;
    }
    if (c.is<std::string>() && i.is_number()) {
        auto& s = c.as<std::string>();
        long long k = index_of(i);
        if (k < 0 || static_cast<size_t>(k) >= s.size())
            fail_index(n, k, s.size());
        return text_char(c, static_cast<size_t>(k));
    }
    if (c.is<DynamicObject>() && i.is<std::string>()) {
        // o["name"] is the attribute o.name.
        auto& attrs = c.as<DynamicObject>().attrs;
        auto it = attrs.find(i.as<std::string>());
        if (it != attrs.end())
            return it->second;
        return new_attribute(c, i.as<std::string>(), n);
    }
    Value args[2] = {c, i};
    return operator_call("[]", args, n);
}

Value Interp::eval_index(const Node& n) {
    bool stored = false;
    return index(n, nullptr, stored);
}

Value Interp::assigned_value(const Node& v) {
    if (v.kind != NodeKind::Index)
        return eval(v);
    bool stored = false;
    return guarded(v, [&] { return index(v, nullptr, stored); });
}

Value Interp::index_target(const Node& target, const Value* value, bool& stored) {
    return guarded(target, [&] { return index(target, value, stored); });
}

// c[k] = v, as eval_assign_general() does it: the value, then the target
// evaluated as eval() evaluates it (within the nesting bound, counted as a
// step, budgets spent in it reported at it), then assign(); a value that
// fails leaves the container as it was. A new Map entry takes a number or
// bool from a literal or local variable as it is made; an element holding
// a number takes one in place.
Value Interp::assign_index(const Node& n) {
    const Node& target = *n.kids[0];
    const Node& value = *n.kids[1];
    // A literal is read where it stands. A variable's handle is held, as
    // the general path holds the value: the target may declare variables
    // (moving them) or rebind it.
    const bool literal = value.kind == NodeKind::Literal;
    const Value* placed = literal ? &value.value : peek_placed(*this, value);
    const Value held = literal                         ? Value(nullptr)
                       : placed                        ? *placed
                       : value.kind == NodeKind::Index ? assigned_value(value)
                                                       : eval(value);
    const Value& r = literal ? value.value : held;
    bool stored = false;
    if (r.is_undef()) [[unlikely]]
        return assign_undefined(n, r);
    // (index_target(), written out: inline here.)
    Value l = guarded(target,
                      [&] { return index(target, placed ? &r : nullptr, stored, !r.is_undef()); });
    if (stored)
        return l;
    if (l.is_number() && r.is_number() && !l.is_const()) {
        try {
            num_assign(l.box(), r.box());
        } catch (const std::exception& e) {
            fail_cpp(&n, e);
        }
        return l;
    }
    assign(l, r, n);
    return l;
}

} // namespace chai
