// Evaluation of operators, assignment and declarations.
#include "chai/Interpreter.h"
#include "chai/NumericPaths.h"
#include "chai/ShapePaths.h"

#include <cstring>
#include <iterator>

namespace chai {

namespace {

// The string a fresh result holds in its box when nothing else holds the
// box (nor refers into it) and it is short enough to lie in the string's
// own buffer: a join may then grow it in place. It grows from that buffer
// as a new string reserved for the joined length does, so the joined value
// takes (and is charged) the same capacity as a new one would.
std::string* sole_short_string(const Value& v) {
    Box& b = v.box();
    if (!b.temp || b.is_const || v.box_ptr().use_count() != 1 || !b.holds_text())
        return nullptr;
    return b.text.capacity() == kShortCapacity ? &b.text : nullptr;
}

bool is_text_literal(const Node& k) {
    return k.kind == NodeKind::Literal && k.value.is<std::string>();
}

// Room for a joined text made on the stack: less than the text a step is
// counted for, so that a join made there counts no steps.
constexpr std::size_t kJoinRoom = 32;
static_assert(kJoinRoom < kTextBytesPerStep);

} // namespace

// Inline in its callers, which are all in this file: eval_binary_general()
// runs for most joinings of strings.
[[gnu::always_inline]] inline Value Interp::binary_of(const Node& n, Value& l, Value& r) {
    if (l.is_number() && r.is_number()) {
        switch (n.numop) {
        case NumOp::Lt:
        case NumOp::Le:
        case NumOp::Gt:
        case NumOp::Ge:
        case NumOp::Eq:
        case NumOp::Ne:
            return num_compare(n.numop, l.box(), r.box()) ? core.true_value : core.false_value;
        default:
            try {
                return num_binary(n.numop, l.box(), r.box());
            } catch (const std::exception& e) {
                fail_cpp(&n, e);
            }
        }
    }
    // Joining two strings, the usual use of + after arithmetic, without
    // dispatch while no script or host has added to what + means.
    if (n.numop == NumOp::Add && l.is<std::string>() && r.is<std::string>() &&
        standard(StandardName::Plus)) {
        const std::string& a = l.as<std::string>();
        const std::string& b = r.as<std::string>();
        check_size_inline(a.size() + b.size());
        if (a.size() + b.size() >= kTextBytesPerStep)
            charge((a.size() + b.size()) / kTextBytesPerStep);
        // A fresh short result that nothing else holds (to_string(i) + "x",
        // "k" + to_string(i)) takes the other side in place.
        if (std::string* own = sole_short_string(l)) {
            own->append(b);
            note_text_inline(*own);
            return std::move(l);
        }
        if (std::string* own = sole_short_string(r)) {
            own->insert(0, a);
            note_text_inline(*own);
            return std::move(r);
        }
        std::string joined;
        joined.reserve(a.size() + b.size());
        joined.append(a).append(b);
        return Value::make(std::move(joined));
    }
    Value args[2] = {l, r};
    return operator_call(n.text, args, n);
}

Value Interp::eval_binary(const Node& n) {
    if (numeric_paths::computable(n)) {
        Box scratch;
        if (const Box* b = num_operand(n, scratch))
            return b->kind == NumKind::Int ? Value::make(*static_cast<const int*>(b->ptr))
                                           : num_convert(*b, b->kind);
    }
    return eval_binary_general(n);
}

Value Interp::eval_binary_general(const Node& n) {
    // "text" + to_string(n): made at once rather than made room for at the
    // front of to_string's text. (to_string(n) + "text" joins in place
    // as cheaply through binary_of().)
    if (n.numop == NumOp::Add && is_text_literal(*n.kids[0]) && is_to_string_call(*n.kids[1]))
        return join_number_text(n, true);
    // A literal side is used where it lies, without a copy of its handle:
    // it is constant and no fresh result, so binary_of() reads it only.
    const Node& ln = *n.kids[0];
    const Node& rn = *n.kids[1];
    const bool l_literal = ln.kind == NodeKind::Literal;
    const bool r_literal = rn.kind == NodeKind::Literal;
    Value l = l_literal ? Value(nullptr) : eval(ln);
    Value r = r_literal ? Value(nullptr) : eval(rn);
    return binary_of(n, l_literal ? const_cast<Value&>(ln.value) : l,
                     r_literal ? const_cast<Value&>(rn.value) : r);
}

// The call is evaluated as eval() evaluates it (within the nesting bound,
// one step, budgets spent in it reported at it). When it is the standard
// library's to_string of a whole number in a literal or a local variable,
// and + is the standard library's too, the joined text is made at once, in
// one box, when it fits in a string's own buffer: to_string's own text
// is charged at the call as if it had been made there (a box and a string
// of the same length and capacity), and the join is checked and charged at
// n as binary_of() checks and charges it (the joined string has the
// capacity joining in place gives: a string's own buffer). Anything else
// (other values, a longer text, either name added to) evaluates the call
// as eval() would and joins through binary_of().
[[gnu::noinline]] Value Interp::join_number_text(const Node& n, bool text_first) {
    const Node& text_node = *n.kids[text_first ? 0 : 1];
    const Node& call = *n.kids[text_first ? 1 : 0];
    const std::string& text = text_node.value.as<std::string>();
    bool joined = false;
    Value made = guarded(call, [&] {
        const Value* a = peek(*call.kids[1]);
        WholeText digits;
        const char* start = a && a->is_number() ? whole_number_text(a->box(), digits) : nullptr;
        const std::size_t count = start ? static_cast<std::size_t>(std::end(digits) - start) : 0;
        const std::size_t total = text.size() + count;
        if (!start || total > kShortCapacity || total > kJoinRoom || local(*call.kids[0]) ||
            !standard(StandardName::ToString) || !standard(StandardName::Plus))
            return eval_call(call);
        char both[kJoinRoom];
        char* at = both;
        if (text_first) {
            std::memcpy(at, text.data(), text.size());
            at += text.size();
        }
        std::memcpy(at, start, count);
        if (!text_first)
            std::memcpy(at + count, text.data(), text.size());
        auto b = new_box();
        b->ops = ops_of<std::string>();
        b->emplace_text(both, total);
        // to_string's text: count chars in a string's own buffer.
        note_text_of(count, kShortCapacity);
        b->temp = true;
        joined = true;
        return Value(std::move(b));
    });
    // (One value returned on every path, made where the caller wants it.)
    if (!joined) {
        Value& literal = const_cast<Value&>(text_node.value);
        made = text_first ? binary_of(n, literal, made) : binary_of(n, made, literal);
    } else {
        // The join, as binary_of() checks and charges it (no steps: the
        // text is shorter than kTextBytesPerStep).
        const std::string& s = made.as<std::string>();
        check_size_inline(s.size());
        note_text_inline(s);
    }
    return made;
}

Value Interp::eval_unary(const Node& n) {
    Value v = eval(*n.kids[0]);
    if (v.is_number()) {
        try {
            if (n.text == "-")
                return num_negate(v.box());
            if (n.text == "~")
                return num_bitnot(v.box());
            // Promoted as in C++: +'a' is the int 97.
            if (n.text == "+")
                return num_convert(v.box(),
                                   v.box().kind < NumKind::Int ? NumKind::Int : v.box().kind);
        } catch (const std::exception& e) {
            fail_cpp(&n, e);
        }
    }
    if (n.text == "!" && v.is<bool>())
        return v.as<bool>() ? core.false_value : core.true_value;
    Value args[1] = {v};
    return operator_call(n.text, args, n);
}

void Interp::step_number(const Node& n, Box& b) {
    try {
        num_step(b, n.step);
    } catch (const std::exception& e) {
        // A char bound to a string whose place is gone (TextChars.h).
        fail_cpp(&n, e);
    }
}

namespace {
// ++ and -- of a constant, as the language words it.
constexpr const char* kStepOfConstant =
    "Error with prefix operator evaluation: cannot modify constant value.";
} // namespace

Value Interp::eval_inc(const Node& n, bool post) {
    if (const Value* p = peek(*n.kids[0]); p && p->is_number() && !post) {
        if (p->is_const())
            fail(&n, kStepOfConstant);
        step_number(n, p->box());
        return *p;
    }
    const Node& target = *n.kids[0];
    bool stored = false;
    Value v = target.kind == NodeKind::Index ? index_target(target, nullptr, stored) : eval(target);
    if (v.is_number()) {
        if (v.is_const())
            fail(&n, kStepOfConstant);
        Value old = post ? num_convert(v.box(), v.box().kind) : Value(nullptr);
        step_number(n, v.box());
        return post ? old : v;
    }
    Value args[1] = {v};
    return operator_call(n.text, args, n);
}

void Interp::assign(Value& lhs, const Value& rhs, const Node& at) {
    Box& l = lhs.box();
    const Box& r = rhs.box();
    if (l.is_const)
        fail(&at, "Error, cannot assign to constant value.");
    // An undefined value has no copy to give an undefined target.
    if (!l.ops && !r.ops)
        fail(&at, kNoCopyOfUndefined);
    // Objects are copied: the target becomes (or stays) an object of its own.
    const bool object = r.ops && same_ops_type(r.ops, ops_of<DynamicObject>()) && r.ptr;
    if (!l.ops && object) {
        Value fresh = Value::make(copy_object(*static_cast<const DynamicObject*>(r.ptr)), false);
        l.ops = fresh.box().ops;
        l.kind = NumKind::None;
        l.owner = fresh.box().owner;
        l.ptr = fresh.box().ptr;
        return;
    }
    if (!l.ops) {
        if (shares_by_reference(r)) {
            l.ops = r.ops;
            l.num = r.num;
            l.kind = r.kind;
            l.owner = r.owner;
            l.ptr = r.ptr == &r.num ? &l.num : r.ptr;
        } else {
            rebind_box(l, r);
        }
        return;
    }
    if (l.kind != NumKind::None && r.kind != NumKind::None) {
        try {
            num_assign(l, r);
        } catch (const std::exception& e) {
            // A char bound to a string whose place is gone (TextChars.h).
            fail_cpp(&at, e);
        }
        return;
    }
    if (&l == &r)
        return;
    static const std::string kAssign = "=";
    std::shared_ptr<const Overloads> fs = resolve(kAssign).functions;
    if (fs) {
        Value args[2] = {lhs, rhs};
        for (auto& f : *fs)
            if (f->match(args) != Match::None) {
                call(*fs, args, "=", &at);
                return;
            }
    }
    bool same = r.ops && same_ops_type(l.ops, r.ops);
    // A function is no value of another type: no '=' takes it.
    if (!same && r.ops && same_ops_type(r.ops, ops_of<FunctionHandle>()))
        fail(&at, "Unable to find appropriate'=' operator.");
    if (!same)
        fail(&at, "Mismatched types in equation");
    if (object) {
        const auto& from = *static_cast<const DynamicObject*>(r.ptr);
        charge_memory(sizeof(DynamicObject) + bytes_of(typeid(DynamicObject), &from));
        DynamicObject copy = copy_object(from);
        *static_cast<DynamicObject*>(l.ptr) = std::move(copy);
        return;
    }
    if (shares_by_reference(r)) {
        l.owner = r.owner;
        l.ptr = r.ptr;
        return;
    }
    if (l.ops->assign) {
        l.ops->assign(l.ptr, r.ptr);
        return;
    }
    fail(&at, "Unable to find appropriate'=' operator.");
}

const Value* Interp::compound_in_place(const Node& n) {
    const Node& target = *n.kids[0];
    if (target.kind != NodeKind::Id || n.is_ref)
        return nullptr;
    // Values taken below: leaves, arithmetic on them, counts (s.size()).
    const Node& rn = *n.kids[1];
    if (!numeric_paths::is_leaf(rn) && !numeric_paths::computable(rn) &&
        rn.kind != NodeKind::MethodCall)
        return nullptr;
    // Assignment of numbers to a local number in place, without boxing.
    Value* lp = const_cast<Value*>(peek(target));
    if (!lp || !lp->is_number() || lp->is_const())
        return nullptr;
    if (n.flag && lp->box().kind == NumKind::Int && rn.kind == NodeKind::Binary &&
        rn.numop < NumOp::Lt) {
        // x op= a op b on ints, the usual step of a loop: as the general
        // path below computes it, without a box for a op b.
        const Node& an = *rn.kids[0];
        const Node& bn = *rn.kids[1];
        const auto leaf = [](const Node& k) {
            return k.kind == NodeKind::Literal || k.kind == NodeKind::Id;
        };
        const Value* a = leaf(an) && leaf(bn) ? peek(an) : nullptr;
        const Value* b = a && a->box().kind == NumKind::Int ? peek(bn) : nullptr;
        int t = 0;
        if (b && b->box().kind == NumKind::Int &&
            int_op(rn.numop, *static_cast<const int*>(a->box().ptr),
                   *static_cast<const int*>(b->box().ptr), t)) {
            tick(&rn);
            int& x = *static_cast<int*>(lp->box().ptr);
            if (int_op(n.numop, x, t, x))
                return lp;
            Box tb;
            tb.ops = numeric_paths::kIntOps;
            tb.kind = NumKind::Int;
            tb.num.i = t;
            tb.ptr = &tb.num;
            try {
                num_compound(n.numop, lp->box(), tb);
            } catch (const std::exception& e) {
                fail_cpp(&n, e);
            }
            return lp;
        }
    }
    Box scratch;
    // A count is counted as the general path counts it.
    const Box* rp =
        rn.kind == NodeKind::MethodCall ? size_operand(rn, scratch, &n) : num_operand(rn, scratch);
    if (!rp)
        return nullptr;
    Box& l = lp->box();
    if (n.flag && l.kind == NumKind::Int && rp->kind == NumKind::Int) {
        int& x = *static_cast<int*>(l.ptr);
        if (int_op(n.numop, x, *static_cast<const int*>(rp->ptr), x))
            return lp;
    }
    try {
        if (n.flag)
            num_compound(n.numop, lp->box(), *rp);
        else
            num_assign(lp->box(), *rp);
    } catch (const std::exception& e) {
        fail_cpp(&n, e);
    }
    return lp;
}

namespace {
// A block run by exec(): kept out of exec() so that the statements exec()
// runs one by one go through a small function.
[[gnu::noinline]] void exec_nested_block(Interp& in, const Node& n) {
    in.exec_block(n);
}
} // namespace

void Interp::exec(const Node& n) {
    if (exec_shaped(n))
        return;
    switch (n.kind) {
    case NodeKind::PreInc:
    case NodeKind::PostInc:
        if (const Value* p = peek(*n.kids[0]); p && p->is_number() && !p->is_const()) {
            Box& b = p->box();
            if (b.kind == NumKind::Int) {
                int& x = *static_cast<int*>(b.ptr);
                x = static_cast<int>(static_cast<unsigned>(x) + static_cast<unsigned>(n.step));
            } else {
                step_number(n, b);
            }
            return;
        }
        break;
    case NodeKind::Assign: {
        if (n.kids[0]->kind == NodeKind::Id && !n.is_ref) {
            const std::uint64_t before = steps;
            if (compound_in_place(n))
                return;
            if (steps != before)
                break; // it computed part of the value: eval() does the same again
            if (n.flag) {
                guarded(
                    n, [&] { return compound_local(n) ? Value(nullptr) : eval_assign_general(n); });
                return;
            }
        }
        // Evaluated as eval() would, without trying the in-place paths again.
        guarded(n, [&] { return eval_assign_general(n); });
        return;
    }
    case NodeKind::Block:
        exec_nested_block(*this, n);
        return;
    case NodeKind::VarDecl:
        // A local declaration as eval_var() makes it, its value not needed.
        if (!n.flag) {
            guarded(n, [&] {
                declare(n.text, n.hash, local_value(n), &n);
                return Value(nullptr);
            });
            return;
        }
        break;
    default:
        break;
    }
    eval(n);
}

Value Interp::eval_assign(const Node& n) {
    // (compound_in_place declines reference assignments.)
    if (const Value* done = compound_in_place(n))
        return *done;
    return eval_assign_general(n);
}

Value Interp::eval_assign_general(const Node& n) {
    const Node& target = *n.kids[0];
    if (n.is_ref) {
        Value r = eval(*n.kids[1]);
        if (target.kind == NodeKind::Index)
            return bind_element(n, r);
        if (target.kind == NodeKind::Dot)
            return bind_in_place(n, eval(target), r);
        if (target.kind != NodeKind::Id)
            fail(&n, "Reference assignment needs a variable on the left");
        bind_name(r);
        const auto same_type = [&](const Value& l) {
            const Box& lb = l.box();
            return !lb.ops || (r.box().ops && same_ops_type(lb.ops, r.box().ops));
        };
        if (Var* v = local(target)) {
            if (!same_type(v->value))
                fail(&n, "Mismatched types in equation");
            v->value = r;
            return r;
        }
        if (Value current(nullptr); core.global(target.text, current) && !same_type(current))
            fail(&n, "Mismatched types in equation");
        bool done = core.write([&](Tables& t) {
            if (t.global(target.text)) {
                // Saved tables are shared: the new binding goes on top.
                t.set_global(target.text, r);
                return true;
            }
            return false;
        });
        if (!done)
            fail(&n, "Can not find object: " + target.text);
        return r;
    }
    if (target.kind != NodeKind::Id) {
        if (target.kind == NodeKind::Dot) {
            if (const Value* done = attribute_in_place(n))
                return *done;
        } else if (target.kind == NodeKind::Index) {
            return n.flag ? compound_index(n) : assign_index(n);
        }
    }
    // The value first, then the target: a value that fails leaves the
    // target as it was (no new Map entry or attribute made for it).
    const Node& rn = *n.kids[1];
    Value r = n.flag || rn.kind != NodeKind::Index ? eval(rn) : assigned_value(rn);
    Value l = eval(target);
    // A fresh result (1 + 2, a call returning by value) is no place to store.
    if (l.box().temp && target.kind != NodeKind::Id)
        fail(&n, "Error, cannot assign to temporary value.");
    if (!n.flag) {
        assign(l, r, n);
        return l;
    }
    return compound_to(n, std::move(l), r);
}

Value Interp::compound_to(const Node& n, Value&& l, const Value& r) {
    if (l.is_number() && r.is_number()) {
        if (l.is_const())
            fail(&n, "Error, cannot assign to constant value.");
        try {
            num_compound(n.numop, l.box(), r.box());
        } catch (const std::exception& e) {
            fail_cpp(&n, e);
        }
        return std::move(l);
    }
    return compound_call(n, l, r);
}

Value Interp::compound_call(const Node& n, Value& l, const Value& r) {
    Value args[2] = {l, r};
    if (auto fs = resolve(n.text).functions)
        return call(*fs, args, n.text, &n);
    std::string op = n.text.substr(0, n.text.size() - 1);
    Value res = operator_call(op, args, n);
    assign(l, res, n);
    return l;
}

bool Interp::compound_local(const Node& n) {
    const Node& target = *n.kids[0];
    if (!n.flag || n.is_ref || target.kind != NodeKind::Id)
        return false;
    Var* v = local(target);
    if (!v || !v->value.is_number())
        return false;
    // The target is taken after the value, as the general path takes it:
    // the value may rebind it, or declare variables and so move them.
    const Var* const vars = stack.vars.data();
    const Node& rn = *n.kids[1];
    Box scratch;
    Value r(nullptr);
    const Box* rb = nullptr;
    using numeric_paths::is_arithmetic;
    using numeric_paths::is_leaf;
    if (is_arithmetic(rn) && is_leaf(*rn.kids[1]) && !is_leaf(*rn.kids[0]) &&
        !is_arithmetic(*rn.kids[0])) {
        // x op= <call, index, ...> op leaf (s += m[k] % 3): the arithmetic
        // as eval() does it, its result left unboxed.
        r = guarded(rn, [&] {
            Value a = eval(*rn.kids[0]);
            // The leaf, looked at once a is evaluated (which may move the
            // variables), as eval() gives it: no handle copied while both
            // are numbers.
            const Value* b = peek(*rn.kids[1]);
            Value held(nullptr);
            if (!b || !a.is_number() || !b->is_number()) {
                held = b ? *b : eval(*rn.kids[1]);
                if (!a.is_number() || !held.is_number())
                    return binary_of(rn, a, held);
                b = &held;
            }
            const Box& ab = a.box();
            const Box& bb = b->box();
            if (ab.kind == NumKind::Int && bb.kind == NumKind::Int &&
                int_op(rn.numop, *static_cast<const int*>(ab.ptr), *static_cast<const int*>(bb.ptr),
                       scratch.num.i)) {
                scratch.ops = numeric_paths::kIntOps;
                scratch.kind = NumKind::Int;
                scratch.ptr = &scratch.num;
            } else {
                try {
                    num_binary_into(rn.numop, ab, bb, scratch);
                } catch (const std::exception& e) {
                    fail_cpp(&rn, e);
                }
            }
            rb = &scratch;
            return Value(nullptr);
        });
    } else {
        r = eval(rn);
    }
    if (stack.vars.data() != vars)
        v = local(target);
    Value l = v ? v->value : eval(target);
    if (!rb || !l.is_number()) {
        if (rb)
            r = num_convert(*rb, rb->kind);
        if (!l.is_number() || !r.is_number()) {
            compound_call(n, l, r);
            return true;
        }
        rb = &r.box();
    }
    if (l.is_const())
        fail(&n, "Error, cannot assign to constant value.");
    Box& lb = l.box();
    if (lb.kind == NumKind::Int && rb->kind == NumKind::Int) {
        int& x = *static_cast<int*>(lb.ptr);
        if (int_op(n.numop, x, *static_cast<const int*>(rb->ptr), x))
            return true;
    }
    try {
        num_compound(n.numop, lb, *rb);
    } catch (const std::exception& e) {
        fail_cpp(&n, e);
    }
    return true;
}

Value Interp::eval_var(const Node& n) {
    if (n.flag) {
        Value v = n.kids.empty() ? Value() : eval(*n.kids[0]);
        if (!n.is_ref && !n.kids.empty())
            v = declared_copy(std::move(v), n);
        Value existing(nullptr);
        // Declaring a global again assigns the new value to it, as `=`
        // does: it keeps its type (a number is converted, another type is
        // the assignment's error) and references to it see the change.
        if (core.global(n.text, existing) && !n.is_ref) {
            if (n.kids.empty())
                return existing;
            assign(existing, v, n);
            return existing;
        }
        core.write([&](Tables& t) { t.set_global(n.text, v); });
        return v;
    }
    Value v = local_value(n);
    declare(n.text, n.hash, v, &n);
    return v;
}

Value Interp::local_value(const Node& n) {
    if (n.kids.empty())
        return Value();
    Value v = eval(*n.kids[0]);
    if (!n.is_ref)
        v = declared_copy(std::move(v), n);
    else
        bind_name(v);
    return v;
}

void Interp::fail_no_copy(const Node& at) const {
    fail(&at, kNoCopyOfUndefined);
}

// Assignments of numbers to attributes of objects held in local variables
// (`b.x += b.vx`, `this.n += k`, `b.vx = i % 5`), done in place: the
// general path copies the object's and the attribute's handles and boxes
// the value. The path here gives the same result and counts the same
// steps, or declines before it has changed anything.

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
