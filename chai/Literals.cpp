// Evaluation of lambdas, interpolated strings and container literals.
#include "chai/Interpreter.h"
#include "chai/Limits.h"
#include "chai/ScriptFunction.h"

namespace chai {

// Turns literal nodes of the syntax tree into fresh script values: closures, built-up strings,
// vectors, maps and number ranges. Child nodes are evaluated in source order through eval(), so
// nested literals recurse back into this code. Work is counted against the run's budget as it
// proceeds, and containers charge their whole element count before building anything. Errors are
// reported against a node so that they point at the script.
Value Interp::eval_lambda(const Node& n) {
    std::vector<Var> captures;
    for (auto& c : n.captures()) {
        Value v(nullptr);
        if (Var* l = find_local(c))
            v = l->value;
        else if (!core.global(c, v))
            fail(&n, "Can not find object: " + c);
        captures.push_back(Var(c, v));
    }
    // One default ParamSpec per parameter; only the names are read from the node here.
    std::vector<ParamSpec> specs(n.params().size());
    std::vector<std::string> names;
    for (auto& p : n.params())
        names.push_back(p.name);
    auto fn = std::make_shared<ScriptFunction>(core, n.shared_from_this(), std::move(specs),
                                               std::move(names), ScriptFunction::Role::Lambda,
                                               nullptr, std::move(captures));
    auto list = std::make_shared<Overloads>();
    list->push_back(std::move(fn));
    return Value::make(FunctionHandle{std::move(list), "__lambda"});
}

Value Interp::eval_interp(const Node& n) {
    std::string s;
    auto add = [&](const std::string& piece) {
        // A shorter piece would divide to zero steps, so it skips both calls. The size is checked
        // before the append, while s is still unchanged.
        if (piece.size() >= kTextBytesPerStep) {
            check_size(s.size() + piece.size());
            charge(piece.size() / kTextBytesPerStep);
        }
        s += piece;
    };
    for (auto& k : n.kids) {
        if (k->kind == NodeKind::Literal && k->value.is<std::string>())
            add(k->value.as<std::string>());
        else
            add(to_string(eval(*k), k.get()));
    }
    return Value::make(std::move(s));
}

Value Interp::eval_container(const Node& n) {
    if (n.kind == NodeKind::Array || n.kind == NodeKind::MapLit) {
        // The elements are charged before any is made, as a range's are,
        // and each is a step as it is made: a run past a bound ends at the
        // literal.
        const size_t count = n.kind == NodeKind::Array ? n.kids.size() : n.kids.size() / 2;
        try {
            charge_elements(count);
        } catch (exception::budget_error& e) {
            over_budget(&n, e.reason);
        }
        if (n.kind == NodeKind::Array) {
            Vector v;
            v.reserve(count);
            for (auto& k : n.kids) {
                charge(1);
                v.push_back(declared_copy(eval(*k), *k));
            }
            return Value::make(std::move(v));
        }
        Map m;
        // Kids alternate key, value. A repeated key overwrites the value stored earlier.
        for (size_t i = 0; i + 1 < n.kids.size(); i += 2) {
            charge(1);
            Value key = eval(*n.kids[i]);
            if (!key.is<std::string>())
                fail(n.kids[i].get(), "Map keys must be strings");
            m[key.as<std::string>()] = declared_copy(eval(*n.kids[i + 1]), *n.kids[i + 1]);
        }
        return Value::make(std::move(m));
    }
    Value lo = eval(*n.kids[0]);
    Value hi = eval(*n.kids[1]);
    if (!lo.is_number() || !hi.is_number())
        fail(&n, "Range bounds must be numbers");
    // Subtracting as long double keeps distant integer bounds from overflowing. Both ends are
    // included: 1 to 5 spans 4 and gives 5 elements, 1.5 to 4 spans 2.5 and gives 3, and a lower
    // bound above the upper gives none.
    long double span = num_get<long double>(hi.box()) - num_get<long double>(lo.box());
    if (span > kMaxElements)
        fail(&n, "Range too large");
    // The count is fixed up front: stepping may wrap at the top of an
    // integer type or stop advancing for large floating values.
    size_t count = span >= 0 ? static_cast<size_t>(span) + 1 : 0;
    try {
        charge_elements(count);
    } catch (exception::budget_error& e) {
        over_budget(&n, e.reason);
    }
    Vector v;
    v.reserve(count);
    // A new number of lo's own kind, so stepping leaves the evaluated bound alone. The elements
    // take this kind whatever hi is: 1 to 3.7 gives the ints 1, 2, 3.
    Value cur = num_convert(lo.box(), lo.box().kind);
    for (size_t i = 0; i < count; ++i) {
        charge(1);
        v.push_back(num_convert(cur.box(), cur.box().kind));
        v.back().box().temp = false;
        // Also runs after the last element: for an int range ending at 2147483647 cur then wraps
        // negative, but the loop ends by count and never reads it.
        num_step(cur.box(), 1);
    }
    return Value::make(std::move(v));
}

} // namespace chai
