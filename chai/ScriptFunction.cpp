#include "chai/ScriptFunction.h"

#include "chai/Interpreter.h"
#include "chai/Slots.h"

namespace chai {

namespace {
const size_t kThisHash = name_hash(kThisName);
} // namespace

// Enters a new function frame on the stack and leaves it on destruction.
struct ScriptFunction::Frame {
    Interp& in;
    size_t size, frame_base, scope_base, slot_base;
    const std::string* file;
    Frame(Interp& i, const Node& def)
        : in(i), size(i.stack.vars.size()), frame_base(i.stack.frame_base),
          scope_base(i.stack.scope_base), slot_base(i.stack.slot_base), file(i.file) {
        if (in.depth >= kMaxCallDepth)
            in.fail(&def, "Maximum call depth exceeded (" + std::to_string(kMaxCallDepth) + ")");
        ++in.depth;
        in.stack.frame_base = size;
        in.stack.scope_base = size;
        in.file = def.file().get();
    }
    ~Frame() {
        in.stack.vars.erase(in.stack.vars.begin() + static_cast<std::ptrdiff_t>(size),
                            in.stack.vars.end());
        in.stack.frame_base = frame_base;
        in.stack.scope_base = scope_base;
        in.stack.slot_base = slot_base;
        in.file = file;
        --in.depth;
    }
};

ScriptFunction::ScriptFunction(Core& engine, NodePtr def, std::vector<ParamSpec> specs,
                               std::vector<std::string> names, Role role,
                               std::shared_ptr<ClassInfo> cls, std::vector<Var> captures)
    : Function(static_cast<int>(names.size()), std::move(specs)), m_def(std::move(def)),
      m_hold(engine.kept_trees(), m_def->tree()), m_body(m_def->kids[0].get()),
      m_guard(m_def->kind == NodeKind::Def && m_def->flag ? m_def->kids[1].get() : nullptr),
      m_names(std::move(names)), m_role(role), m_class(std::move(cls)),
      m_captures(std::move(captures)) {
    for (auto& n : m_names)
        m_hashes.push_back(name_hash(n));
}

void ScriptFunction::bind(Interp& in, std::span<Value> args, const Value* self, bool take) const {
    auto& vars = in.stack.vars;
    for (auto& c : m_captures)
        vars.emplace_back(Var::Borrow{}, c.name(), c.value, c.hash);
    if (self) {
        bind_name(*self);
        vars.emplace_back(Var::Borrow{}, kThisName, *self, kThisHash);
    }
    const auto specs = params();
    for (size_t i = 0; i < m_names.size() && i < args.size(); ++i) {
        // A number of another type for a typed number parameter is converted.
        NumKind want = i < specs.size() ? specs[i].num : NumKind::None;
        if (want != NumKind::None && args[i].is_number() && args[i].box().kind != want) {
            vars.emplace_back(Var::Borrow{}, m_names[i], num_convert(args[i].box(), want),
                              m_hashes[i]);
            bind_name(vars.back().value);
            continue;
        }
        bind_name(args[i]);
        if (take)
            vars.emplace_back(Var::Borrow{}, m_names[i], std::move(args[i]), m_hashes[i]);
        else
            vars.emplace_back(Var::Borrow{}, m_names[i], args[i], m_hashes[i]);
    }
}

bool ScriptFunction::guard(Interp& in, std::span<Value> args) const {
    Frame f(in, *m_def);
    bind(in, args, nullptr, false); // the call that may follow binds them again
    Value r = in.eval(*m_guard);
    return in.truth(r, *m_guard);
}

Value ScriptFunction::run(Interp& in, std::span<Value> args, bool take) const {
    const Value* self = nullptr;
    Value obj(nullptr);
    if (m_role == Role::Constructor) {
        DynamicObject o;
        o.type_name = m_class->name;
        for (auto& a : m_class->attrs)
            o.attrs.emplace(a, Value());
        obj = Value::make(std::move(o));
        self = &obj;
    } else if (m_role == Role::Lambda && in.pending_this) {
        self = in.pending_this;
    }
    in.pending_this = nullptr;
    Frame f(in, *m_def);
    bind(in, args, self, take);
    // The parameters (and a method's `this`), bound last, are the first of
    // the body's variables (chai/Slots.h). Dispatch gives a function as
    // many arguments as it has parameters; were any left unbound, no place
    // would be trusted.
    in.stack.slot_base =
        args.size() >= m_names.size() ? in.stack.vars.size() - placed_bindings(*m_def) : kNoPlaces;
    Value r(nullptr);
    for (auto& s : m_body->kids) {
        r = in.eval(*s);
        if (in.flow != Flow::Normal)
            break;
    }
    if (in.flow == Flow::Return) {
        r = std::move(in.ret);
        in.ret = Value(nullptr);
    }
    in.flow = Flow::Normal;
    if (m_role == Role::Constructor) {
        // The new object is fresh again for the caller when nothing but the
        // body's `this` holds it: a declaration from the call takes it as
        // it is. (Held elsewhere, it may be read by another thread.)
        if (obj.box_ptr().use_count() == 2)
            obj.box().temp = true;
        return obj;
    }
    if (!r.has_box())
        return in.core.void_value;
    return r;
}

} // namespace chai
