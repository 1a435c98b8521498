// The arithmetic operators as functions, for `+`-style use as values and for
// dispatch when an operand is not a plain number.
#include "chai/Native.h"
#include "chai/stdlib/Library.h"

namespace chai::stdlib {

namespace {

ParamSpec number() {
    ParamSpec p;
    p.any_number = true;
    return p;
}

void binary(Tables& t, const std::string& name, NumOp op) {
    t.add_function(name, native(2,
                                [op](Interp&, std::span<Value> a) {
                                    return num_binary(op, a[0].box(), a[1].box());
                                },
                                {number(), number()}));
}

void comparison(Tables& t, const std::string& name, NumOp op) {
    t.add_function(name, native(2,
                                [op](Interp&, std::span<Value> a) {
                                    return Value::make(num_compare(op, a[0].box(), a[1].box()));
                                },
                                {number(), number()}));
}

} // namespace

void add_operators(Tables& t) {
    binary(t, "+", NumOp::Add);
    binary(t, "-", NumOp::Sub);
    binary(t, "*", NumOp::Mul);
    binary(t, "/", NumOp::Div);
    binary(t, "%", NumOp::Mod);
    binary(t, "<<", NumOp::Shl);
    binary(t, ">>", NumOp::Shr);
    binary(t, "&", NumOp::BitAnd);
    binary(t, "|", NumOp::BitOr);
    binary(t, "^", NumOp::BitXor);
    comparison(t, "<", NumOp::Lt);
    comparison(t, "<=", NumOp::Le);
    comparison(t, ">", NumOp::Gt);
    comparison(t, ">=", NumOp::Ge);
    comparison(t, "==", NumOp::Eq);
    comparison(t, "!=", NumOp::Ne);
    t.add_function(
        "-",
        native(1, [](Interp&, std::span<Value> a) { return num_negate(a[0].box()); }, {number()}));
    t.add_function("!", fun([](bool b) { return !b; }));
}

} // namespace chai::stdlib
