#include "chai/Interpreter.h"

#include "chai/ArgList.h"
#include "chai/ScriptFunction.h"

namespace chai {

namespace {
const std::string kEvalName = "__EVAL__";
// Ranges larger than this are refused instead of exhausting memory.
constexpr long long kMaxRange = 10'000'000;
// Error reports name at most this many enclosing calls.
constexpr size_t kMaxReportedCalls = 16;
} // namespace

const Value& void_of(Interp& in) {
    return in.core.void_value;
}

bool shares_by_reference(const Box& b) {
    return !b.ops || *b.ops->type == typeid(DynamicObject) ||
           *b.ops->type == typeid(FunctionHandle) || !b.ops->clone;
}

Value adopt(const Value& v) {
    Box& b = v.box();
    if (b.temp) {
        b.temp = false;
        return v;
    }
    if (shares_by_reference(b)) {
        Value r;
        Box& nb = r.box();
        nb.ops = b.ops;
        nb.ptr = b.ptr == &b.num ? &nb.num : b.ptr;
        nb.num = b.num;
        nb.kind = b.kind;
        nb.owner = b.owner;
        return r;
    }
    return v.clone();
}

void Interp::fail(const Node* at, const std::string& why) const {
    std::vector<std::string> frames;
    for (auto it = calls.rbegin(); it != calls.rend() && frames.size() < kMaxReportedCalls; ++it) {
        const std::string& f = it->first ? *it->first : kEvalName;
        frames.push_back("'" + f + "' (" + std::to_string(it->second.line) + ", " +
                         std::to_string(it->second.column) + ")");
    }
    throw exception::eval_error(why, file ? *file : kEvalName, at ? at->pos : FilePosition{},
                                std::move(frames));
}

Var* Interp::find_local(const std::string& name, size_t hash) {
    auto& vars = stack.vars;
    for (size_t i = vars.size(); i-- > stack.frame_base;)
        if (vars[i].hash == hash && same_name(vars[i].name, name))
            return &vars[i];
    return nullptr;
}

Var* Interp::find_local(const std::string& name) {
    return find_local(name, name_hash(name));
}

void Interp::declare(const std::string& name, Value v, const Node* at) {
    auto& vars = stack.vars;
    size_t hash = name_hash(name);
    for (size_t i = stack.scope_base; i < vars.size(); ++i)
        if (vars[i].hash == hash && same_name(vars[i].name, name))
            fail(at, "Variable redefined '" + name + "'");
    vars.push_back(Var(name, std::move(v), hash));
}

bool Interp::truth(const Value& v, const Node& at) {
    if (!v.is<bool>())
        fail(&at, "Condition not boolean");
    return v.as<bool>();
}

Value Interp::eval_top(const Node& root) {
    const std::string* saved = file;
    file = root.file.get();
    struct Restore {
        Interp& in;
        const std::string* f;
        ~Restore() { in.file = f; }
    } restore{*this, saved};
    Value r = core.void_value;
    for (auto& s : root.kids) {
        r = eval(*s);
        if (flow != Flow::Normal) {
            if (flow == Flow::Return) {
                r = ret.has_box() ? ret : core.void_value;
                ret = Value(nullptr);
            }
            flow = Flow::Normal;
            break;
        }
    }
    return r;
}

Value Interp::eval(const Node& n) {
    if (n.kind == NodeKind::Literal)
        return n.value;
    if (n.kind == NodeKind::Id)
        return eval_id(n);
    if (eval_depth >= kMaxEvalDepth)
        fail(&n, "Maximum evaluation depth exceeded (" + std::to_string(kMaxEvalDepth) + ")");
    struct Depth {
        int& d;
        explicit Depth(int& x) : d(++x) {}
        ~Depth() { --d; }
    } guard(eval_depth);
    return eval_node(n);
}

Value Interp::eval_node(const Node& n) {
    switch (n.kind) {
    case NodeKind::Literal:
        return n.value;
    case NodeKind::Id:
        return eval_id(n);
    case NodeKind::InterpString:
        return eval_interp(n);
    case NodeKind::Array:
    case NodeKind::MapLit:
    case NodeKind::Range:
        return eval_container(n);
    case NodeKind::Call:
        return eval_call(n);
    case NodeKind::MethodCall:
        return eval_method(n);
    case NodeKind::Dot:
        return eval_dot(n);
    case NodeKind::Index:
        return eval_index(n);
    case NodeKind::Unary:
        return eval_unary(n);
    case NodeKind::PreInc:
        return eval_inc(n, false);
    case NodeKind::PostInc:
        return eval_inc(n, true);
    case NodeKind::Binary:
        return eval_binary(n);
    case NodeKind::And: {
        if (!condition(*n.kids[0]))
            return core.false_value;
        return condition(*n.kids[1]) ? core.true_value : core.false_value;
    }
    case NodeKind::Or: {
        if (condition(*n.kids[0]))
            return core.true_value;
        return condition(*n.kids[1]) ? core.true_value : core.false_value;
    }
    case NodeKind::Ternary:
        return condition(*n.kids[0]) ? eval(*n.kids[1]) : eval(*n.kids[2]);
    case NodeKind::Assign:
        return eval_assign(n);
    case NodeKind::VarDecl:
        return eval_var(n);
    case NodeKind::Lambda:
        return eval_lambda(n);
    case NodeKind::Block:
        return eval_block(n);
    case NodeKind::If:
        return eval_if(n);
    case NodeKind::While:
        return eval_while(n);
    case NodeKind::For:
        return eval_for(n);
    case NodeKind::RangedFor:
        return eval_ranged_for(n);
    case NodeKind::Switch:
        return eval_switch(n);
    case NodeKind::Break:
        flow = Flow::Break;
        return core.void_value;
    case NodeKind::Continue:
        flow = Flow::Continue;
        return core.void_value;
    case NodeKind::Return: {
        Value r = n.kids.empty() ? core.void_value : eval(*n.kids[0]);
        if (flow == Flow::Normal) {
            ret = r;
            flow = Flow::Return;
        }
        return r;
    }
    case NodeKind::Def:
        return eval_def(n);
    case NodeKind::Class:
        return eval_class(n);
    case NodeKind::Attr:
        return eval_attr(n);
    case NodeKind::Try:
        return eval_try(n);
    case NodeKind::Case:
    case NodeKind::Default:
    case NodeKind::Catch:
    case NodeKind::Noop:
        break;
    }
    return core.void_value;
}

const Value* Interp::peek(const Node& n) {
    if (n.kind == NodeKind::Literal)
        return &n.value;
    if (n.kind == NodeKind::Id)
        if (Var* v = find_local(n.text, n.hash))
            return &v->value;
    return nullptr;
}

bool Interp::condition(const Node& n) {
    if (n.kind == NodeKind::Binary && n.numop >= NumOp::Lt) {
        // Comparisons of numbers are answered without boxing the result.
        const Value* l = peek(*n.kids[0]);
        Value lv(nullptr);
        if (!l) {
            lv = eval(*n.kids[0]);
            l = &lv;
        }
        const Value* r = peek(*n.kids[1]);
        Value rv(nullptr);
        if (!r) {
            // Evaluating the right side may move the variables: hold the left.
            if (l != &lv) {
                lv = *l;
                l = &lv;
            }
            rv = eval(*n.kids[1]);
            r = &rv;
        }
        if (l->is_number() && r->is_number())
            return num_compare(n.numop, l->box(), r->box());
        Value args[2] = {*l, *r};
        return truth(operator_call(n.text, args, n), n);
    }
    if (n.kind == NodeKind::And)
        return condition(*n.kids[0]) && condition(*n.kids[1]);
    if (n.kind == NodeKind::Or)
        return condition(*n.kids[0]) || condition(*n.kids[1]);
    return truth(eval(n), n);
}

Value Interp::eval_id(const Node& n) {
    if (Var* v = find_local(n.text, n.hash))
        return v->value;
    Value g(nullptr);
    if (core.global(n.text, g))
        return g;
    if (auto fs = core.functions(n.text))
        return Value::make(FunctionHandle{std::move(fs), n.text});
    fail(&n, "Can not find object: " + n.text);
}

Value Interp::call(const Overloads& fs, std::span<Value> args, const std::string& name,
                   const Node* at) {
    const Function* chosen = nullptr;
    if (fs.size() == 1) {
        const Function& f = *fs[0];
        if (f.match(args) != Match::None && (!f.has_guard() || f.guard(*this, args)))
            chosen = &f;
    } else {
        // Exact matches before converting ones; among them the most
        // specifically typed first, then in order of definition.
        for (Match want : {Match::Exact, Match::Convert}) {
            int best = -1;
            for (auto& f : fs)
                if (f->match(args) == want)
                    best = std::max(best, f->specificity());
            for (int s = best; s >= 0 && !chosen; --s)
                for (auto& f : fs)
                    if (f->specificity() == s && f->match(args) == want &&
                        (!f->has_guard() || f->guard(*this, args))) {
                        chosen = f.get();
                        break;
                    }
            if (chosen)
                break;
        }
    }
    if (!chosen)
        fail(at, "Error with function dispatch for function '" + name + "'");
    calls.emplace_back(file, at ? at->pos : FilePosition{});
    struct Pop {
        Interp& in;
        bool active = true;
        ~Pop() {
            if (active)
                in.calls.pop_back();
        }
    } pop{*this};
    try {
        return chosen->call(*this, args);
    } catch (const exception::eval_error&) {
        throw;
    } catch (const ThrownValue&) {
        throw;
    } catch (const std::exception& e) {
        // A C++ failure is reported at the call site.
        calls.pop_back();
        pop.active = false;
        fail(at, e.what());
    }
}

Value Interp::call_value(const Value& f, std::span<Value> args, const Node* at) {
    if (f.is<FunctionHandle>()) {
        auto& h = f.as<FunctionHandle>();
        return call(*h.overloads, args, h.name, at);
    }
    fail(at, "Error with function dispatch: value is not a function");
}

Value Interp::call_named(const std::string& name, std::span<Value> args, const Node* at) {
    auto fs = core.functions(name);
    if (!fs)
        fail(at, "Can not find object: " + name);
    return call(*fs, args, name, at);
}

Value Interp::operator_call(const std::string& op, std::span<Value> args, const Node& at) {
    return call_named(op, args, &at);
}

Value Interp::eval_call(const Node& n) {
    ArgList args(n.kids.size() - 1);
    for (size_t i = 1; i < n.kids.size(); ++i)
        args.push(eval(*n.kids[i]));
    const Node& callee = *n.kids[0];
    if (callee.kind == NodeKind::Id) {
        if (Var* v = find_local(callee.text, callee.hash)) {
            Value f = v->value;
            return call_value(f, args.span(), &n);
        }
        Value g(nullptr);
        if (core.global(callee.text, g))
            return call_value(g, args.span(), &n);
        auto fs = core.functions(callee.text);
        if (!fs)
            fail(&n, "Can not find object: " + callee.text);
        return call(*fs, args.span(), callee.text, &n);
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
    auto fs = core.functions(n.text);
    if (!fs)
        fail(&n, "Can not find object: " + n.text);
    return call(*fs, span, n.text, &n);
}

Value Interp::eval_dot(const Node& n) {
    Value obj = eval(*n.kids[0]);
    DynamicObject* dyn = obj.is<DynamicObject>() ? &obj.as<DynamicObject>() : nullptr;
    if (dyn) {
        auto it = dyn->attrs.find(n.text);
        if (it != dyn->attrs.end())
            return it->second;
    }
    if (auto fs = core.functions(n.text)) {
        Value args[1] = {obj};
        return call(*fs, args, n.text, &n);
    }
    if (dyn) {
        if (obj.is_const())
            fail(&n, "Can not add attribute '" + n.text + "' to a constant object");
        return dyn->attrs.emplace(n.text, Value()).first->second;
    }
    fail(&n, "Can not find object: " + n.text);
}

Value Interp::eval_index(const Node& n) {
    Value c = eval(*n.kids[0]);
    Value i = eval(*n.kids[1]);
    if (c.is<Vector>() && i.is_number()) {
        auto& v = c.as<Vector>();
        long long k = num_get<long long>(i.box());
        if (k < 0 || static_cast<size_t>(k) >= v.size())
            fail(&n, "Index out of range: " + std::to_string(k) + " (size " +
                         std::to_string(v.size()) + ")");
        return v[static_cast<size_t>(k)];
    }
    if (c.is<Map>() && i.is<std::string>()) {
        auto& m = c.as<Map>();
        auto it = m.find(i.as<std::string>());
        if (it != m.end())
            return it->second;
        if (c.is_const())
            fail(&n, "Key not found: " + i.as<std::string>());
        return m.emplace(i.as<std::string>(), Value()).first->second;
    }
    if (c.is<std::string>() && i.is_number()) {
        auto& s = c.as<std::string>();
        long long k = num_get<long long>(i.box());
        if (k < 0 || static_cast<size_t>(k) >= s.size())
            fail(&n, "Index out of range: " + std::to_string(k) + " (size " +
                         std::to_string(s.size()) + ")");
        return Value::make(s[static_cast<size_t>(k)]);
    }
    Value args[2] = {c, i};
    return operator_call("[]", args, n);
}

Value Interp::eval_binary(const Node& n) {
    Value l = eval(*n.kids[0]);
    Value r = eval(*n.kids[1]);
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
                fail(&n, e.what());
            }
        }
    }
    Value args[2] = {l, r};
    return operator_call(n.text, args, n);
}

Value Interp::eval_unary(const Node& n) {
    Value v = eval(*n.kids[0]);
    if (v.is_number()) {
        try {
            if (n.text == "-")
                return num_negate(v.box());
            if (n.text == "~")
                return num_bitnot(v.box());
            if (n.text == "+")
                return num_convert(v.box(), v.box().kind);
        } catch (const std::exception& e) {
            fail(&n, e.what());
        }
    }
    if (n.text == "!" && v.is<bool>())
        return v.as<bool>() ? core.false_value : core.true_value;
    Value args[1] = {v};
    return operator_call(n.text, args, n);
}

Value Interp::eval_inc(const Node& n, bool post) {
    if (const Value* p = peek(*n.kids[0]); p && p->is_number() && !post) {
        if (p->is_const())
            fail(&n, "Error, cannot assign to constant value.");
        num_step(p->box(), n.step);
        return *p;
    }
    Value v = eval(*n.kids[0]);
    if (v.is_number()) {
        if (v.is_const())
            fail(&n, "Error, cannot assign to constant value.");
        Value old = post ? num_convert(v.box(), v.box().kind) : Value(nullptr);
        num_step(v.box(), n.step);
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
        num_assign(l, r);
        return;
    }
    if (&l == &r)
        return;
    auto fs = core.functions("=");
    if (fs) {
        Value args[2] = {lhs, rhs};
        for (auto& f : *fs)
            if (f->match(args) != Match::None) {
                call(*fs, args, "=", &at);
                return;
            }
    }
    bool same = r.ops && (l.ops == r.ops || *l.ops->type == *r.ops->type);
    if (!same)
        fail(&at, "Mismatched types in equation");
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

Value Interp::eval_assign(const Node& n) {
    const Node& target = *n.kids[0];
    if (n.text == ":=") {
        Value r = eval(*n.kids[1]);
        if (target.kind != NodeKind::Id)
            fail(&n, "Reference assignment needs a variable on the left");
        if (Var* v = find_local(target.text, target.hash)) {
            v->value = r;
            return r;
        }
        bool done = core.write([&](Tables& t) {
            if (Value* g = t.global(target.text)) {
                *g = r;
                return true;
            }
            return false;
        });
        if (!done)
            fail(&n, "Can not find object: " + target.text);
        return r;
    }
    if (n.text != "=" && target.kind == NodeKind::Id) {
        // Compound assignment of numbers in place, without copying handles.
        const Value* rp = peek(*n.kids[1]);
        Value* lp = const_cast<Value*>(peek(target));
        if (lp && rp && lp->is_number() && rp->is_number() && !lp->is_const()) {
            try {
                num_compound(n.numop, lp->box(), rp->box());
            } catch (const std::exception& e) {
                fail(&n, e.what());
            }
            return *lp;
        }
    }
    Value l = eval(target);
    Value r = eval(*n.kids[1]);
    if (n.text == "=") {
        assign(l, r, n);
        return l;
    }
    if (l.is_number() && r.is_number()) {
        if (l.is_const())
            fail(&n, "Error, cannot assign to constant value.");
        try {
            num_compound(n.numop, l.box(), r.box());
        } catch (const std::exception& e) {
            fail(&n, e.what());
        }
        return l;
    }
    Value args[2] = {l, r};
    if (auto fs = core.functions(n.text))
        return call(*fs, args, n.text, &n);
    std::string op = n.text.substr(0, n.text.size() - 1);
    Value res = operator_call(op, args, n);
    assign(l, res, n);
    return l;
}

Value Interp::eval_var(const Node& n) {
    if (n.flag) {
        Value v = n.kids.empty() ? Value() : adopt(eval(*n.kids[0]));
        Value existing(nullptr);
        if (core.global(n.text, existing)) {
            if (!n.kids.empty())
                assign(existing, v, n);
            return existing;
        }
        core.write([&](Tables& t) { t.set_global(n.text, v); });
        return v;
    }
    Value v = n.kids.empty() ? Value() : eval(*n.kids[0]);
    if (!n.is_ref && !n.kids.empty())
        v = adopt(v);
    declare(n.text, v, &n);
    return v;
}

Value Interp::eval_lambda(const Node& n) {
    std::vector<Var> captures;
    for (auto& c : n.captures) {
        Value v(nullptr);
        if (Var* l = find_local(c))
            v = l->value;
        else if (!core.global(c, v))
            fail(&n, "Can not find object: " + c);
        captures.push_back(Var(c, v));
    }
    std::vector<ParamSpec> specs(n.params.size());
    std::vector<std::string> names;
    for (auto& p : n.params)
        names.push_back(p.name);
    auto fn = std::make_shared<ScriptFunction>(
        std::const_pointer_cast<Node>(n.shared_from_this()), std::move(specs), std::move(names),
        ScriptFunction::Role::Lambda, nullptr, std::move(captures));
    auto list = std::make_shared<Overloads>();
    list->push_back(std::move(fn));
    return Value::make(FunctionHandle{std::move(list), "__lambda"});
}

Value Interp::eval_interp(const Node& n) {
    std::string s;
    for (auto& k : n.kids) {
        if (k->kind == NodeKind::Literal && k->value.is<std::string>())
            s += k->value.as<std::string>();
        else
            s += to_string(eval(*k));
    }
    return Value::make(std::move(s));
}

Value Interp::eval_container(const Node& n) {
    if (n.kind == NodeKind::Array) {
        Vector v;
        v.reserve(n.kids.size());
        for (auto& k : n.kids)
            v.push_back(adopt(eval(*k)));
        return Value::make(std::move(v));
    }
    if (n.kind == NodeKind::MapLit) {
        Map m;
        for (size_t i = 0; i + 1 < n.kids.size(); i += 2) {
            Value key = eval(*n.kids[i]);
            if (!key.is<std::string>())
                fail(n.kids[i].get(), "Map keys must be strings");
            m[key.as<std::string>()] = adopt(eval(*n.kids[i + 1]));
        }
        return Value::make(std::move(m));
    }
    Value lo = eval(*n.kids[0]);
    Value hi = eval(*n.kids[1]);
    if (!lo.is_number() || !hi.is_number())
        fail(&n, "Range bounds must be numbers");
    long double span = num_get<long double>(hi.box()) - num_get<long double>(lo.box());
    if (span > kMaxRange)
        fail(&n, "Range too large");
    Vector v;
    Value cur = num_convert(lo.box(), lo.box().kind);
    while (num_compare(NumOp::Le, cur.box(), hi.box())) {
        v.push_back(num_convert(cur.box(), cur.box().kind));
        v.back().box().temp = false;
        num_step(cur.box(), 1);
    }
    return Value::make(std::move(v));
}

} // namespace chai
