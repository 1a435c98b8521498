// Evaluation of statements: blocks, control flow, definitions and try.
#include "chai/Interpreter.h"
#include "chai/ScriptFunction.h"
#include "chai/ShapePaths.h"
#include "chai/TextChars.h"

namespace chai {

Value Interp::eval_block(const Node& n) {
    auto run = [&] {
        if (n.kids.empty())
            return core.void_value;
        // Only the last statement's value is the block's value.
        for (size_t i = 0; i + 1 < n.kids.size(); ++i) {
            exec(*n.kids[i]);
            if (flow != Flow::Normal)
                return core.void_value;
        }
        return eval(*n.kids.back());
    };
    if (!n.own_scope)
        return run();
    ScopeGuard scope(stack);
    return run();
}

Value Interp::eval_if(const Node& n) {
    if (condition(*n.kids[0]))
        return eval(*n.kids[1]);
    if (n.kids.size() > 2)
        return eval(*n.kids[2]);
    return core.void_value;
}

namespace {
// After a loop body: true when the loop must stop.
bool loop_exit(Flow& flow) {
    if (flow == Flow::Break) {
        flow = Flow::Normal;
        return true;
    }
    if (flow == Flow::Continue)
        flow = Flow::Normal;
    return flow == Flow::Return;
}

// A loop's condition, an int comparison answered on its own path.
[[gnu::always_inline]] inline bool loop_test(Interp& in, const Node& test) {
    const int go = test.shape == Shape::IntCompare ? in.compare_shaped(test) : -1;
    return go < 0 ? in.condition(test) : go != 0;
}

// A loop's body, a block run here.
[[gnu::always_inline]] inline void loop_body(Interp& in, const Node& body) {
    if (body.kind == NodeKind::Block)
        in.exec_block(body);
    else
        in.exec(body);
}
} // namespace

Value Interp::eval_while(const Node& n) {
    while (condition(*n.kids[0])) {
        tick(&n);
        exec(*n.kids[1]);
        if (loop_exit(flow))
            break;
    }
    return core.void_value;
}

Value Interp::eval_for(const Node& n) {
    ScopeGuard scope(stack);
    eval(*n.kids[0]);
    const Node* test = n.kids[1].get();
    const Node& step = *n.kids[2];
    const Node& body = *n.kids[3];
    for (;;) {
        if (test && !loop_test(*this, *test))
            break;
        tick(&n);
        loop_body(*this, body);
        if (loop_exit(flow))
            break;
        if (!exec_shaped(step))
            exec(step);
    }
    return core.void_value;
}

namespace {
// The range a ranged for walks when the value is not a container the loop
// knows: what range() gives for it, or an empty slot when range() does
// not take it.
Value range_of_value(Interp& in, const Value& c, const Node& n) {
    auto fs = in.core.functions("range");
    if (!fs)
        return Value(nullptr);
    Value args[1] = {c};
    for (auto& f : *fs)
        if (f->match(args) != Match::None)
            return in.call(*fs, args, "range", &n);
    return Value(nullptr);
}
} // namespace

Value Interp::eval_ranged_for(const Node& n) {
    Value c = eval(*n.kids[0]);
    auto body = [&](const Value& item) {
        tick(&n);
        ScopeGuard scope(stack);
        bind_name(item);
        stack.vars.push_back(Var(n.text, item, n.hash));
        exec(*n.kids[1]);
        return loop_exit(flow);
    };
    if (c.is<Vector>()) {
        // Iterate over a copy of the handles so that the body may change the vector.
        Vector items = copy_handles(c.as<Vector>());
        for (auto& item : items)
            if (body(item))
                break;
    } else if (c.is<Map>()) {
        // A pair and its key for each element, made before the first turn.
        const size_t count = c.as<Map>().size();
        charge_elements(count);
        charge_elements(count);
        std::vector<Value> pairs;
        pairs.reserve(count);
        for (auto& [k, v] : c.as<Map>()) {
            charge(1);
            pairs.push_back(Value::make(MapPair{{Value::make(k), v}}, false));
        }
        for (auto& p : pairs)
            if (body(p))
                break;
    } else if (c.is<std::string>()) {
        // Each char bound to the string (chai/TextChars.h), as many as the
        // string held at the start; one the body cut off is its last char
        // as it was then, which no longer goes into the string.
        charge(c.as<std::string>().size() / kTextBytesPerStep);
        const std::string s = c.as<std::string>();
        for (size_t k = 0; k < s.size(); ++k) {
            const bool bound = c.is<std::string>() && k < c.as<std::string>().size();
            if (body(bound ? text_char(c, k) : Value::make(s[k], false)))
                break;
        }
    } else if (Value r = range_of_value(*this, c, n); r.has_box()) {
        // Anything range() takes (a Range itself): walked with empty, front
        // and pop_front, all asked anew on each step.
        for (;;) {
            Value ra[1] = {r};
            if (truth(call_named("empty", ra, &n), n))
                break;
            Value item = call_named("front", ra, &n);
            if (body(item))
                break;
            call_named("pop_front", ra, &n);
        }
    } else {
        fail(&n, "Ranged for needs a Vector, a Map or a string");
    }
    return core.void_value;
}

Value Interp::eval_switch(const Node& n) {
    Value subject = eval(*n.kids[0]);
    bool matched = false;
    for (size_t i = 1; i < n.kids.size(); ++i) {
        const Node& c = *n.kids[i];
        if (!matched) {
            if (c.kind == NodeKind::Default)
                matched = true;
            else
                matched = equals(subject, eval(*c.kids[0]), &c);
        }
        if (matched) {
            eval(c.kind == NodeKind::Default ? *c.kids[0] : *c.kids[1]);
            if (flow == Flow::Break) {
                flow = Flow::Normal;
                break;
            }
            if (flow != Flow::Normal)
                break;
        }
    }
    return core.void_value;
}

namespace {

// The arithmetic kind of a C++ type, None for others.
NumKind kind_of_type(const std::type_info& t) {
    static const std::pair<const std::type_info*, NumKind> kinds[] = {
        {&typeid(char), NumKind::Char},
        {&typeid(signed char), NumKind::SChar},
        {&typeid(unsigned char), NumKind::UChar},
        {&typeid(short), NumKind::Short},
        {&typeid(unsigned short), NumKind::UShort},
        {&typeid(int), NumKind::Int},
        {&typeid(unsigned int), NumKind::UInt},
        {&typeid(long), NumKind::Long},
        {&typeid(unsigned long), NumKind::ULong},
        {&typeid(long long), NumKind::LLong},
        {&typeid(unsigned long long), NumKind::ULLong},
        {&typeid(float), NumKind::Float},
        {&typeid(double), NumKind::Double},
        {&typeid(long double), NumKind::LDouble}};
    for (auto& [type, kind] : kinds)
        if (*type == t)
            return kind;
    return NumKind::None;
}

ParamSpec spec_for(Core& core, const std::string& type) {
    ParamSpec s;
    if (type.empty())
        return s;
    TypeEntry te = core.type(type);
    const TypeEntry* t = te.type || te.cls ? &te : nullptr;
    if (t && t->type) {
        s.type = t->type;
        // A number parameter takes other numbers too, converted on the call.
        s.num = kind_of_type(*t->type);
    } else {
        s.dyn = type;
    }
    return s;
}

} // namespace

Value Interp::eval_def(const Node& n) {
    std::vector<ParamSpec> specs;
    std::vector<std::string> names;
    auto role = ScriptFunction::Role::Plain;
    std::shared_ptr<ClassInfo> cls;
    if (!n.text2().empty()) {
        TypeEntry te = core.type(n.text2());
        const TypeEntry* t = te.type || te.cls ? &te : nullptr;
        if (n.text == n.text2()) {
            role = ScriptFunction::Role::Constructor;
            if (!t || !t->cls) {
                auto info = std::make_shared<ClassInfo>();
                info->name = n.text2();
                core.write([&](Tables& tb) {
                    tb.add_type(n.text2(), TypeEntry{nullptr, nullptr, info});
                });
                cls = info;
            } else {
                cls = t->cls;
            }
        } else {
            role = ScriptFunction::Role::Method;
            ParamSpec self;
            if (t && t->type)
                self.type = t->type;
            else
                self.dyn = n.text2();
            specs.push_back(self);
            names.push_back("this");
        }
    }
    for (auto& p : n.params()) {
        specs.push_back(spec_for(core, p.type));
        names.push_back(p.name);
    }
    auto fn = std::make_shared<ScriptFunction>(core, n.shared_from_this(), std::move(specs),
                                               std::move(names), role, cls, std::vector<Var>{});
    // The function it would repeat: the standard library's own (Cpp,
    // Untyped) gets a word of its own after the language's reason.
    Origin clash = Origin::Guarded;
    bool clashes = core.write([&](Tables& t) {
        if (auto existing = t.functions(n.text))
            for (auto& f : *existing)
                if (redefines(*fn, *f)) {
                    clash = f->origin();
                    return true;
                }
        t.add_function(n.text, fn);
        return false;
    });
    if (clashes)
        fail(&n, "Function redefined '" + n.text + "'",
             clash == Origin::Cpp || clash == Origin::Untyped
                 ? "(the engine's own '" + n.text +
                       "' takes these parameters: a script may not define it again)"
                 : std::string());
    return core.void_value;
}

Value Interp::eval_class(const Node& n) {
    auto info = std::make_shared<ClassInfo>();
    info->name = n.text;
    core.write([&](Tables& t) { t.add_type(n.text, TypeEntry{nullptr, nullptr, info}); });
    bool has_ctor = false;
    for (auto& m : n.kids) {
        if (m->kind == NodeKind::Def && m->text == n.text)
            has_ctor = true;
        eval(*m);
    }
    if (!has_ctor) {
        // A class without a constructor of its own gets one without parameters.
        auto def = std::make_shared<Node>();
        def->kind = NodeKind::Def;
        def->pos = n.pos;
        def->text = def->more().text2 = n.text;
        def->more().file = file ? std::make_shared<const std::string>(*file) : nullptr;
        auto body = std::make_shared<Node>();
        body->kind = NodeKind::Block;
        def->kids.push_back(std::move(body));
        eval_def(*def);
    }
    return core.void_value;
}

Value Interp::eval_attr(const Node& n) {
    core.write([&](Tables& t) {
        const TypeEntry* e = t.type(n.text2());
        std::shared_ptr<ClassInfo> cls = e ? e->cls : nullptr;
        if (!cls) {
            cls = std::make_shared<ClassInfo>();
            cls->name = n.text2();
            t.add_type(n.text2(), TypeEntry{nullptr, nullptr, cls});
        }
        for (auto& a : cls->attrs)
            if (a == n.text)
                return;
        cls->attrs.push_back(n.text);
    });
    return core.void_value;
}

Value Interp::eval_try(const Node& n) {
    const Node* finally_block = nullptr;
    size_t ncatch = n.kids.size();
    if (ncatch > 1 && n.kids.back()->kind == NodeKind::Block && n.kids.back()->flag) {
        finally_block = n.kids.back().get();
        --ncatch;
    }
    auto run_finally = [&] {
        if (!finally_block)
            return;
        Flow saved = flow;
        Value saved_ret = ret;
        flow = Flow::Normal;
        eval(*finally_block);
        flow = saved;
        ret = saved_ret;
    };
    Value caught(nullptr);
    Value result(nullptr);
    try {
        result = eval(*n.kids[0]);
    } catch (const exception::budget_error&) {
        throw; // a run past its limits ends; finally blocks do not run
    } catch (const ThrownValue& t) {
        caught = t.value;
    } catch (const exception::eval_error& e) {
        caught = Value::make(e, false);
    } catch (...) {
        run_finally();
        throw;
    }
    if (!caught.has_box()) {
        run_finally();
        return result;
    }
    flow = Flow::Normal;
    for (size_t i = 1; i < ncatch; ++i) {
        const Node& c = *n.kids[i];
        if (!c.text2().empty() && type_name(caught) != c.text2() &&
            !(caught.is<exception::eval_error>() &&
              exception::kind_is(caught.as<exception::eval_error>().kind, c.text2()))) {
            TypeEntry te = core.type(c.text2());
            const TypeEntry* t = te.type || te.cls ? &te : nullptr;
            if (!(t && t->type && caught.type() && *t->type == *caught.type()))
                continue;
        }
        try {
            ScopeGuard scope(stack);
            if (!c.text.empty()) {
                bind_name(caught);
                stack.vars.push_back(Var(c.text, caught));
            }
            if (c.kids.size() > 1 && !truth(eval(*c.kids[1]), *c.kids[1]))
                continue;
            result = eval(*c.kids[0]);
        } catch (const exception::budget_error&) {
            throw;
        } catch (...) {
            run_finally();
            throw;
        }
        run_finally();
        return result;
    }
    run_finally();
    if (caught.is<exception::eval_error>())
        throw exception::eval_error(caught.as<exception::eval_error>());
    throw thrown(caught);
}

} // namespace chai
