// Arithmetic on numbers held in local variables and literals, evaluated
// without boxing intermediate results: loops of counters and sums spend most
// of their time here.
#include "chai/Interpreter.h"

namespace chai {

namespace {
// Looked up once: the hot path below fills boxes of ints.
const TypeOps* const kIntOps = ops_of<int>();

const Box* apply(Interp& in, const Node& n, const Box& l, const Box& r, Box& out) {
    in.tick(&n);
    if (l.kind == NumKind::Int && r.kind == NumKind::Int &&
        int_op(n.numop, *static_cast<const int*>(l.ptr), *static_cast<const int*>(r.ptr),
               out.num.i)) {
        out.kind = NumKind::Int;
        out.ops = kIntOps;
        out.ptr = &out.num;
        return &out;
    }
    try {
        num_binary_into(n.numop, l, r, out);
    } catch (const std::exception& e) {
        in.fail_cpp(&n, e);
    }
    return &out;
}

// Deeper arithmetic is left to the general evaluator.
constexpr int kMaxDepth = 16;

const Box* leaf(Interp& in, const Node& n) {
    const Value* v = in.peek(n);
    if (!v || !v->is_number())
        return nullptr;
    return &v->box();
}

// Leaves have no side effects, so giving up half way evaluates nothing
// twice that matters: the general evaluator then starts again.
const Box* compute(Interp& in, const Node& n, Box& scratch, int depth) {
    if (n.kind == NodeKind::Literal || n.kind == NodeKind::Id)
        return leaf(in, n);
    if (n.kind != NodeKind::Binary || n.numop >= NumOp::Lt || depth > kMaxDepth)
        return nullptr;
    const Node& ln = *n.kids[0];
    const Node& rn = *n.kids[1];
    const bool l_leaf = ln.kind == NodeKind::Literal || ln.kind == NodeKind::Id;
    const bool r_leaf = rn.kind == NodeKind::Literal || rn.kind == NodeKind::Id;
    const Box* l;
    const Box* r;
    if (l_leaf && r_leaf) {
        l = leaf(in, ln);
        r = l ? leaf(in, rn) : nullptr;
        if (!r)
            return nullptr;
        return apply(in, n, *l, *r, scratch);
    }
    Box ls, rs;
    l = compute(in, ln, ls, depth + 1);
    if (!l)
        return nullptr;
    r = compute(in, rn, rs, depth + 1);
    if (!r)
        return nullptr;
    return apply(in, n, *l, *r, scratch);
}
} // namespace

const Box* Interp::num_arithmetic(const Node& n, Box& scratch) {
    return compute(*this, n, scratch, 0);
}

} // namespace chai
