// The arithmetic of chai/NumericPaths.h that is not inline.
#include "chai/NumericPaths.h"

namespace chai::numeric_paths {

const Box* apply_any(Interp& in, const Node& n, const Box& l, const Box& r, Box& out) {
    try {
        num_binary_into(n.numop, l, r, out);
    } catch (const std::exception& e) {
        in.fail_cpp(&n, e);
    }
    return &out;
}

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
    // A side that is neither a leaf nor arithmetic (a call, an index) ends
    // the walk: found before anything is computed when it comes first, or
    // after a leaf (nothing counted either way).
    const auto arithmetic = [](const Node& k) {
        return k.kind == NodeKind::Binary && k.numop < NumOp::Lt;
    };
    if ((!l_leaf && !arithmetic(ln)) || (l_leaf && !arithmetic(rn)))
        return nullptr;
    Box ls, rs;
    l = compute(in, ln, ls, depth + 1);
    if (!l)
        return nullptr;
    r = compute(in, rn, rs, depth + 1);
    if (!r)
        return nullptr;
    return apply(in, n, *l, *r, scratch);
}

} // namespace chai::numeric_paths
