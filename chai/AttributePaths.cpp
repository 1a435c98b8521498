// Assignments of numbers to attributes of objects held in local variables
// (`b.x += b.vx`, `this.n += k`, `b.vx = i % 5`), done in place: the
// general path copies the object's and the attribute's handles and boxes
// the value. The path here gives the same result and counts the same
// steps, or declines before it has changed anything.
#include "chai/Interpreter.h"
#include "chai/NumericPaths.h"

namespace chai {

namespace {

// The attribute `dot` names on an object a local variable holds; null when
// it is anything else (a missing attribute may be a function call or a new
// attribute: the general path decides).
Value* local_attribute(Interp& in, const Node& dot) {
    const Node& on = *dot.kids[0];
    if (on.kind != NodeKind::Id)
        return nullptr;
    Var* v = in.local(on);
    if (!v)
        return nullptr;
    const Box& b = v->value.box();
    if (!b.ops || !b.ptr || !same_ops_type(b.ops, ops_of<DynamicObject>()))
        return nullptr;
    auto& attrs = static_cast<DynamicObject*>(b.ptr)->attrs;
    auto it = attrs.find(dot.text);
    return it == attrs.end() ? nullptr : &it->second;
}

// A number the leaves of the general path give without evaluating
// anything: a literal, a local variable or a local object's attribute.
// `ticks` grows by the steps eval() counts for it.
const Box* number_of(Interp& in, const Node& k, int& ticks) {
    if (k.kind == NodeKind::Dot) {
        const Value* a = local_attribute(in, k);
        if (!a || !a->is_number())
            return nullptr;
        ++ticks;
        return &a->box();
    }
    if (k.kind != NodeKind::Literal && k.kind != NodeKind::Id)
        return nullptr;
    return numeric_paths::leaf(in, k);
}

// The value side: a leaf as above, or arithmetic on two literals or local
// variables, which eval() counts twice (the expression and its
// arithmetic). Null, with nothing changed, when it would fail.
const Box* value_of(Interp& in, const Node& r, Box& scratch, int& ticks) {
    if (r.kind != NodeKind::Binary)
        return number_of(in, r, ticks);
    if (r.numop >= NumOp::Lt)
        return nullptr;
    const Node& an = *r.kids[0];
    const Node& bn = *r.kids[1];
    if ((an.kind != NodeKind::Literal && an.kind != NodeKind::Id) ||
        (bn.kind != NodeKind::Literal && bn.kind != NodeKind::Id))
        return nullptr;
    const Box* a = numeric_paths::leaf(in, an);
    const Box* b = a ? numeric_paths::leaf(in, bn) : nullptr;
    if (!b)
        return nullptr;
    ticks += 2;
    if (a->kind == NumKind::Int && b->kind == NumKind::Int &&
        int_op(r.numop, *static_cast<const int*>(a->ptr), *static_cast<const int*>(b->ptr),
               scratch.num.i)) {
        scratch.kind = NumKind::Int;
        scratch.ops = numeric_paths::kIntOps;
        scratch.ptr = &scratch.num;
        return &scratch;
    }
    try {
        num_binary_into(r.numop, *a, *b, scratch);
    } catch (const std::exception&) {
        return nullptr; // the general path raises it, at its place
    }
    return &scratch;
}

} // namespace

const Value* Interp::attribute_in_place(const Node& n) {
    // The general path evaluates the target and the value each within the
    // nesting bound; both are counted as steps, and a step that reaches a
    // budget check (where the run may end, or other threads run script
    // code) is left to it.
    if (n.is_ref || eval_depth >= kMaxEvalDepth)
        return nullptr;
    int ticks = 1; // the target
    Value* target = local_attribute(*this, *n.kids[0]);
    if (!target || !target->is_number() || target->is_const())
        return nullptr;
    Box scratch;
    const Box* r = value_of(*this, *n.kids[1], scratch, ticks);
    if (!r || steps + static_cast<std::uint64_t>(ticks) >= next_check)
        return nullptr;
    Box& l = target->box();
    if (!n.flag) {
        num_assign(l, *r);
    } else if (int* x = l.kind == NumKind::Int ? static_cast<int*>(l.ptr) : nullptr;
               !x || r->kind != NumKind::Int ||
               !int_op(n.numop, *x, *static_cast<const int*>(r->ptr), *x)) {
        try {
            num_compound(n.numop, l, *r);
        } catch (const std::exception&) {
            return nullptr; // nothing was stored: the general path raises it
        }
    }
    steps += static_cast<std::uint64_t>(ticks);
    return target;
}

} // namespace chai
