// The engine's own: included only inside chai/ and by the engine's own checks.
// The evaluator's paths for statements and conditions of the int shapes
// marked at parse time (chai/Shapes.h): counters compared, stepped and
// summed in loops. Each path checks that the stack has the layout the
// parse placed the names with and that the values are ints; otherwise it
// declines before evaluating anything, and the general evaluator runs the
// node as it would have anyway. Where a path does the work it does exactly
// what the general one does for ints: the same wrapping, the same steps.
#pragma once

#include "chai/Interpreter.h"

namespace chai {

namespace shape_paths {

// The int a leaf holds: a local variable at its place, or an int literal;
// null when the variable there is not the one named or holds no int.
[[gnu::always_inline]] inline const int* int_at(const Node& k, Var* frame) {
    if (k.kind == NodeKind::Literal)
        return &k.int_value;
    const Var& v = frame[k.slot];
    if (v.hash != k.hash)
        return nullptr;
    const Box& b = v.value.box();
    return b.kind == NumKind::Int ? static_cast<const int*>(b.ptr) : nullptr;
}

// The int variable a step or an assignment changes; null when it is not
// the one named, holds no int or is constant.
[[gnu::always_inline]] inline int* int_target(const Node& k, Var* frame) {
    Var& v = frame[k.slot];
    if (v.hash != k.hash)
        return nullptr;
    Box& b = v.value.box();
    return b.kind == NumKind::Int && !b.is_const ? static_cast<int*>(b.ptr) : nullptr;
}

} // namespace shape_paths

[[gnu::always_inline]] inline Var* Interp::placed_frame(const Node& n) {
    const size_t base = stack.slot_base;
    if (stack.vars.size() != base + static_cast<size_t>(n.slot_count))
        return nullptr;
    return stack.vars.data() + base;
}

[[gnu::always_inline]] inline int Interp::compare_shaped(const Node& n) {
    using namespace shape_paths;
    Var* frame = placed_frame(n);
    if (!frame)
        return -1;
    const int* a = int_at(*n.kids[0], frame);
    if (!a)
        return -1;
    const int* b = int_at(*n.kids[1], frame);
    if (!b)
        return -1;
    switch (n.numop) {
    case NumOp::Lt:
        return *a < *b;
    case NumOp::Le:
        return *a <= *b;
    case NumOp::Gt:
        return *a > *b;
    case NumOp::Ge:
        return *a >= *b;
    case NumOp::Eq:
        return *a == *b;
    case NumOp::Ne:
        return *a != *b;
    default:
        return -1;
    }
}

[[gnu::always_inline]] inline bool Interp::exec_shaped(const Node& n) {
    using namespace shape_paths;
    if (n.shape == Shape::IntStep) {
        Var* frame = placed_frame(n);
        int* x = frame ? int_target(*n.kids[0], frame) : nullptr;
        if (!x)
            return false;
        *x = static_cast<int>(static_cast<unsigned>(*x) + static_cast<unsigned>(n.step));
        return true;
    }
    if (n.shape != Shape::IntCompound)
        return false;
    Var* frame = placed_frame(n);
    int* x = frame ? int_target(*n.kids[0], frame) : nullptr;
    if (!x)
        return false;
    const Node& r = *n.kids[1];
    int out = 0;
    if (r.kind == NodeKind::Binary) {
        // x op= a op b: a op b counts a step, as the general path does.
        const int* a = int_at(*r.kids[0], frame);
        const int* b = a ? int_at(*r.kids[1], frame) : nullptr;
        int t = 0;
        if (!b || !int_op(r.numop, *a, *b, t) || !int_op(n.numop, *x, t, out))
            return false;
        tick(&r);
    } else {
        const int* a = int_at(r, frame);
        if (!a || !int_op(n.numop, *x, *a, out))
            return false;
    }
    *x = out;
    return true;
}

[[gnu::always_inline]] inline void Interp::exec_block(const Node& n) {
    if (eval_depth >= kMaxEvalDepth)
        fail_depth(&n);
    // Statements of int shapes neither declare variables nor evaluate
    // anything nested: those the block starts with run before its scope
    // is set up, which only the statements after them need.
    const size_t count = n.kids.size();
    size_t i = 0;
    while (i < count && exec_shaped(*n.kids[i]))
        ++i;
    if (i == count)
        return;
    ++eval_depth;
    struct Leave {
        int& d;
        ~Leave() { --d; }
    } leave{eval_depth};
    auto run = [&] {
        for (; i < count; ++i) {
            exec(*n.kids[i]);
            if (flow != Flow::Normal)
                break;
        }
    };
    if (!n.own_scope)
        return run();
    ScopeGuard scope(stack);
    run();
}

} // namespace chai
