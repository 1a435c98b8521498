// The engine's own: included only inside chai/ and by the engine's own checks.
// Arithmetic on numbers held in local variables and literals, evaluated
// without boxing intermediate results: loops of counters and sums spend most
// of their time here, so the common steps are inline in the evaluator.
#pragma once

#include "chai/Interpreter.h"

namespace chai {

namespace numeric_paths {

// Deeper arithmetic is left to the general evaluator.
constexpr int kMaxDepth = 16;

// Looked up once: the hot path below fills boxes of ints.
inline const TypeOps* const kIntOps = ops_of<int>();

// l op r into out for anything but two ints (conversions, errors).
const Box* apply_any(Interp& in, const Node& n, const Box& l, const Box& r, Box& out);

inline const Box* apply(Interp& in, const Node& n, const Box& l, const Box& r, Box& out) {
    in.tick(&n);
    if (l.kind == NumKind::Int && r.kind == NumKind::Int &&
        int_op(n.numop, *static_cast<const int*>(l.ptr), *static_cast<const int*>(r.ptr),
               out.num.i)) {
        out.kind = NumKind::Int;
        out.ops = kIntOps;
        out.ptr = &out.num;
        return &out;
    }
    return apply_any(in, n, l, r, out);
}

inline bool is_leaf(const Node& k) {
    return k.kind == NodeKind::Literal || k.kind == NodeKind::Id;
}
inline bool is_arithmetic(const Node& k) {
    return k.kind == NodeKind::Binary && k.numop < NumOp::Lt;
}

// Whether n is arithmetic this path may compute: on two leaves, or with a
// side that is arithmetic itself. Anything else (a call, an index on
// either side) is declined before anything is evaluated or counted, so
// callers ask this first and skip setting up for it.
inline bool computable(const Node& n) {
    if (!is_arithmetic(n))
        return false;
    const Node& ln = *n.kids[0];
    const Node& rn = *n.kids[1];
    const bool l_leaf = is_leaf(ln);
    if (l_leaf && is_leaf(rn))
        return true;
    return l_leaf ? is_arithmetic(rn) : is_arithmetic(ln);
}

inline const Box* leaf(Interp& in, const Node& n) {
    const Value* v = in.peek(n);
    if (!v || !v->is_number())
        return nullptr;
    return &v->box();
}

// Leaves have no side effects, so giving up half way evaluates nothing
// twice that matters: the general evaluator then starts again.
const Box* compute(Interp& in, const Node& n, Box& scratch, int depth);

} // namespace numeric_paths

inline const Box* Interp::num_operand(const Node& n, Box& scratch) {
    if (n.kind == NodeKind::Literal || n.kind == NodeKind::Id) {
        const Value* v = peek(n);
        return v && v->is_number() ? &v->box() : nullptr;
    }
    return num_arithmetic(n, scratch);
}

inline const Box* Interp::num_arithmetic(const Node& n, Box& scratch) {
    using namespace numeric_paths;
    // A side that is a call, an index or the like: nothing to compute here
    // (compute() declines it the same way, before counting anything).
    if (!computable(n))
        return nullptr;
    const Node& ln = *n.kids[0];
    const Node& rn = *n.kids[1];
    // The common case, two leaves, here; deeper trees in compute().
    if (is_leaf(ln) && is_leaf(rn)) {
        const Box* l = leaf(*this, ln);
        const Box* r = l ? leaf(*this, rn) : nullptr;
        if (!r)
            return nullptr;
        return apply(*this, n, *l, *r, scratch);
    }
    return compute(*this, n, scratch, 0);
}

} // namespace chai
