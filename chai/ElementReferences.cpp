// c[k] := v and o.a := v: a container's element, an object's attribute or
// a pair's member made the value itself; and c[k] = v of an undefined v. Apart from the evaluator's
// busy files (Calls.cpp), whose inlining it would change.
#include "chai/Interpreter.h"

namespace chai {

Value Interp::bind_element(const Node& n, const Value& r) {
    const Node& target = *n.kids[0];
    return guarded(target, [&] {
        Value c = eval(*target.kids[0]);
        Value i = eval(*target.kids[1]);
        Value* place = nullptr;
        if (c.is_const() && (c.is<Vector>() || c.is<Map>() || c.is<DynamicObject>()))
            fail(&n, "Error, cannot assign to constant value.");
        if (c.is<Vector>() && i.is_number()) {
            auto& v = c.as<Vector>();
            long long k = index_of(i);
            if (k < 0 || static_cast<size_t>(k) >= v.size())
                fail_index(target, k, v.size());
            place = &v[static_cast<size_t>(k)];
        } else if ((c.is<Map>() || c.is<DynamicObject>()) && i.is<std::string>()) {
            // A Map's entry or an object's attribute, made when it is new.
            StringMap& m = c.is<Map>() ? c.as<Map>() : c.as<DynamicObject>().attrs;
            const std::string& key = i.as<std::string>();
            auto it = m.find(key);
            if (it == m.end()) {
                grow_by_one(m.size(), target);
                it = m.add_absent(key, key_hash(key), Value());
            }
            place = &it->second;
        } else {
            fail(&n, "Reference assignment needs a variable or a container's element on the left");
        }
        return bind_in_place(n, *place, r);
    });
}

Value Interp::assign_undefined(const Node& n, const Value& r) {
    bool stored = false;
    Value l = index_target(*n.kids[0], nullptr, stored);
    assign(l, r, n);
    return l;
}

namespace {

// Whether `:=` may make a place holding l hold r: an undefined place takes
// anything, else the types must be the same.
bool same_reference_type(const Box& l, const Box& r) {
    if (!l.ops)
        return true;
    return r.ops && same_ops_type(l.ops, r.ops);
}

// Moves what b holds in itself (a number, a bool, a string) to storage of
// its own that other boxes can share; b then reads and writes it there.
void hold_apart(Box& b) {
    if (!b.holds_inline() || !b.ops->clone)
        return;
    std::shared_ptr<void> kept = b.ops->clone(b.ptr);
    charge_memory(b.ops->bytes(kept.get()));
    b.drop_text();
    b.ptr = kept.get();
    b.owner = std::move(kept);
}

} // namespace

Value Interp::bind_in_place(const Node& n, const Value& l, const Value& r) {
    Box& lb = l.box();
    Box& rb = r.box();
    if (!same_reference_type(lb, rb))
        fail(&n, "Mismatched types in equation");
    if (lb.is_const)
        fail(&n, "Error, cannot assign to constant value.");
    if (lb.temp)
        fail(&n, "Error, cannot assign to temporary value.");
    bind_name(r);
    if (&lb == &rb)
        return l;
    if (!rb.ops) {
        lb.drop_text();
        lb.owner.reset();
        lb.ops = nullptr;
        lb.ptr = nullptr;
        lb.kind = NumKind::None;
        return l;
    }
    if (rb.is_const || !rb.ops->clone) {
        // A constant (a literal, shared by every run of the script) is
        // never changed: the place takes a copy, as constant.
        rebind_box(lb, rb);
        lb.is_const = rb.is_const;
        return l;
    }
    hold_apart(rb);
    if (rb.ptr == lb.ptr)
        return l;
    lb.drop_text();
    lb.ops = rb.ops;
    lb.kind = rb.kind;
    lb.num = rb.num;
    lb.owner = rb.owner;
    lb.ptr = rb.ptr;
    return l;
}

} // namespace chai
