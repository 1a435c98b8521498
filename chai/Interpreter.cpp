// The evaluator's core: variables, errors, and the walk over the tree.
#include "chai/Interpreter.h"
#include "chai/NumericPaths.h"
#include "chai/ShapePaths.h"

#include <cstdlib>

namespace chai {

namespace {
const std::string kEvalName = "__EVAL__";
// Error reports name at most this many enclosing calls.
constexpr size_t kMaxReportedCalls = 16;
} // namespace

const Value& void_of(Interp& in) {
    return in.core.void_value;
}

bool shares_by_reference(const Box& b) {
    return !b.ops || same_ops_type(b.ops, ops_of<FunctionHandle>()) || !b.ops->clone;
}

namespace {
// A new box holding what b holds without copying it. A string in b's own
// storage cannot be held apart from b: the new box takes a copy.
Value same_object(const Box& b) {
    Value r;
    Box& nb = r.box();
    if (b.holds_text()) {
        rebind_box(nb, b);
        return r;
    }
    nb.ops = b.ops;
    nb.ptr = b.ptr == &b.num ? &nb.num : b.ptr;
    nb.num = b.num;
    nb.kind = b.kind;
    nb.owner = b.owner;
    return r;
}
} // namespace

DynamicObject copy_object(const DynamicObject& o) {
    // (Copying the attributes counts their work: StringMap.)
    DynamicObject copy = o;
    for (auto& [name, v] : copy.attrs)
        v = v.is<DynamicObject>() ? same_object(v.box()) : adopt(v);
    return copy;
}

Value adopt(Value&& v) {
    Box& b = v.box();
    if (b.temp) {
        b.temp = false;
        return std::move(v);
    }
    return adopt(static_cast<const Value&>(v));
}

Value adopt(const Value& v) {
    Box& b = v.box();
    if (b.temp) {
        b.temp = false;
        return v;
    }
    if (b.ops && same_ops_type(b.ops, ops_of<DynamicObject>()) && b.ptr)
        return Value::make(copy_object(v.as<DynamicObject>()), false);
    if (shares_by_reference(b))
        return same_object(b);
    return v.clone();
}

exception::eval_error Interp::error_at(const Node* at, const std::string& why,
                                       const std::string& detail, bool place_in_call) const {
    // Calls a built-in function makes (comparing elements, turning them to
    // text, calling a callback) have no place of their own: their frames
    // are left out, and an error raised in one without a node is reported
    // at the script's call that led there, as a failure of that call.
    auto it = calls.rbegin();
    const std::string* where_file = file;
    FilePosition where = at ? at->pos : FilePosition{};
    if (!at && place_in_call)
        it = innermost_call(where_file, where);
    std::vector<std::string> frames;
    for (; it != calls.rend() && frames.size() < kMaxReportedCalls; ++it) {
        if (it->second.line == 0)
            continue;
        const std::string& f = it->first ? *it->first : kEvalName;
        frames.push_back("'" + f + "' (" + std::to_string(it->second.line) + ", " +
                         std::to_string(it->second.column) + ")");
    }
    return exception::eval_error(why, where_file ? *where_file : kEvalName, where,
                                 std::move(frames), detail);
}

CallSites::const_reverse_iterator Interp::innermost_call(const std::string*& where_file,
                                                         FilePosition& where) const {
    auto it = calls.rbegin();
    while (it != calls.rend() && it->second.line == 0)
        ++it;
    if (it == calls.rend())
        return it;
    where_file = it->first;
    where = it->second;
    return ++it;
}

std::pair<std::string, FilePosition> Interp::call_place() const {
    const std::string* where_file = file;
    FilePosition where{};
    innermost_call(where_file, where);
    return {where_file ? *where_file : kEvalName, where};
}

void Interp::fail(const Node* at, const std::string& why, const std::string& detail) const {
    throw error_at(at, why, detail, true);
}

void Interp::fail_call(const Node& n, const std::string& why, const std::string& detail) const {
    exception::eval_error at_node = error_at(&n, why, detail, true);
    throw exception::eval_error(std::move(at_node.reason), std::move(at_node.filename),
                                n.name_place(), std::move(at_node.call_stack),
                                std::move(at_node.detail));
}

void Interp::fail_dispatch(const Node* at, const std::string& name, std::span<Value> args,
                           bool at_name) const {
    std::string types = "With parameters: (";
    for (size_t i = 0; i < args.size(); ++i)
        types += std::string(i ? ", " : "") + type_name(args[i]);
    const std::string why = "Error with function dispatch for function '" + name + "'";
    if (at_name && at)
        fail_call(*at, why, types + ")");
    fail(at, why, types + ")");
}

namespace {
// How many steps pass between looks at the engine's state when the run's
// time is not bounded; a bounded run's looks follow the clock
// (TimeBudget::look_interval).
constexpr std::uint64_t kCheckEvery = kMaxLookSteps;
// Bytes a run allocates between such looks at most: allocating and filling
// memory takes time, counted as steps or not.
constexpr std::uint64_t kHeapBytesPerCheck = std::uint64_t{1} << 20;
} // namespace

void Interp::start_run(const RunShareRef& shared,
                       std::optional<std::chrono::nanoseconds> clock_left,
                       std::optional<std::chrono::nanoseconds> clock_from,
                       std::optional<std::chrono::nanoseconds> now) {
    limits = core.limits();
    const Limits& l = limits;
    steps = 0;
    settled_steps = 0;
    share = &shared;
    next_check = 0;
    if (l.max_time.count() > 0)
        time.start(l.clock != nullptr ? *l.clock : steady_run_clock(),
                   std::chrono::nanoseconds(l.max_time),
                   clock_left ? *clock_left
                              : std::chrono::nanoseconds(l.max_time) * kClockGuardFactor,
                   clock_from, now);
    memory.left = l.max_memory;
    memory.max_size = l.max_size;
    memory.tracked = &core.tracked();
    memory.run = this;
    memory.heap = HeapCounter{};
    memory.heap.run = true;
    memory.heap.limit = l.max_memory > static_cast<std::size_t>(INT64_MAX) - kHeapSlack
                            ? INT64_MAX
                            : static_cast<std::int64_t>(l.max_memory + kHeapSlack);
    memory.heap.check_every = kHeapBytesPerCheck;
    memory.heap.check_at = &next_check;
}

void Interp::end_run(const std::string& filename) {
    // However few steps the run took, and whatever they did, its time and
    // what it allocated are looked at once more as it ends.
    const char* why = nullptr;
    std::string over_time;
    // The tasks it started and did not run itself go to their threads while
    // the run can still report what that ended in (its host going), when
    // its turn ends with it (not a task its waiter runs, whose waiter may
    // still run them itself).
    if (core.eval_lock().held_once_here()) {
        const std::uint64_t stops = core.stops();
        core.hand_over_held_in_run();
        if (core.stops() != stops)
            poll_stop(nullptr);
    }
    detail::settle_pool_blocks();
    if (share != nullptr) {
        check_steps(nullptr);
        over_time = time_over_reason();
    }
    if (!over_time.empty()) {
        why = over_time.c_str();
    } else if (memory.heap.over) {
        why = "Memory budget exceeded";
    }
    if (why)
        throw exception::budget_error(why, last_statement_file ? *last_statement_file : filename,
                                      last_statement ? last_statement->pos : FilePosition{1, 1});
}

void Interp::fail_depth(const Node* at) const {
    fail(at, "Maximum evaluation depth exceeded (" + std::to_string(kMaxEvalDepth) + ")");
}

void Interp::over_budget(const Node* at, const std::string& why) const {
    // Without a node the place stays unknown (line 0): the expression being
    // evaluated takes the error over (guarded()).
    throw exception::budget_error(error_at(at, why, {}, false));
}

void Interp::poll_stop(const Node* at) {
    if (core.closing())
        over_budget(at, "Engine closed while running");
    // Stopped since the run's share began: the stop's own error (the
    // bound, and the place of the run that went past it).
    if (share != nullptr && (*share)->stops != core.stops()) [[unlikely]] {
        // From here the run takes no step: it only lets go of what it
        // holds, which a stop waiting for the turn does not wait for.
        core.eval_lock().note_stopped();
        throw core.stop_error();
    }
}

void Interp::poll(const Node* at, bool at_last_reading) {
    poll_stop(at);
    detail::settle_pool_blocks();
    if (memory.heap.over)
        over_budget(at, "Memory budget exceeded");
    if (share != nullptr && time.bounded())
        if (std::string why = time_over_reason(at_last_reading); !why.empty())
            over_budget(at, why);
}

std::string Interp::time_over_reason(bool at_last_reading) {
    switch (time.over(**share, steps, at_last_reading)) {
    case TimeBudget::Over::None:
        break;
    case TimeBudget::Over::Work:
        return "Run budget exceeded (" + std::to_string(limits.max_time.count()) + " ms)";
    case TimeBudget::Over::Clock:
        return "Run budget exceeded (" +
               std::to_string(limits.max_time.count() * kClockGuardFactor) + " ms elapsed)";
    }
    return {};
}

void Interp::settle_turn(TimeBudget::Meanwhile meanwhile, bool at_last_reading) noexcept {
    settle_steps();
    if (share != nullptr && time.bounded())
        time.settle(**share, meanwhile, at_last_reading);
}

void Interp::yield_turn(const Node* at) {
    EvalLock& lock = core.eval_lock();
    // The tasks this turn held back long go to their threads, to take the
    // turn at the next look.
    core.look_at_held_back();
    if (!lock.has_waiters())
        return;
    settle_turn();
    if (!lock.yield())
        return;
    time.resume();
    // The run may have been stopped while another thread had the turn (its
    // host stopping a failed script, say): it runs no further step.
    poll_stop(at);
}

std::uint64_t Interp::settle_steps() noexcept {
    if (share == nullptr)
        return steps;
    const std::uint64_t fresh = steps - settled_steps;
    settled_steps = steps;
    core.count_steps(fresh);
    return (*share)->steps.fetch_add(fresh, std::memory_order_relaxed) + fresh;
}

void Interp::check_steps(const Node* at) {
    const std::uint64_t total = settle_steps();
    if (limits.max_steps && total > limits.max_steps)
        over_budget(at, "Run budget exceeded (" + std::to_string(limits.max_steps) + " steps)");
}

void Interp::set_next_check() {
    next_check = steps + (time.bounded() ? time.look_interval() : kCheckEvery);
    if (!limits.max_steps)
        return;
    // Every step of the share is counted there (check_steps) before the
    // engine's turn goes to another of its runs, so that the share's count
    // read with the turn held is exact.
    const std::uint64_t total =
        share != nullptr ? (*share)->steps.load(std::memory_order_relaxed) : steps;
    const std::uint64_t left = total >= limits.max_steps ? 0 : limits.max_steps - total;
    if (next_check > steps + left + 1)
        next_check = steps + left + 1;
}

void Interp::check_budget(const Node* at) {
    check_steps(at);
    poll(at);
    // Other threads of the engine (async tasks, the host) get their turn.
    yield_turn(at);
    yield_owed = false;
    set_next_check();
}

void Interp::check_work() {
    // Reported where no node is known: guarded() names the innermost
    // expression being evaluated, the call that does the work.
    check_steps(nullptr);
    poll(nullptr);
    yield_owed = true;
    set_next_check();
}

void charge_steps(std::uint64_t steps) {
    if (MemoryBudget* b = MemoryScope::current(); b && b->run)
        b->run->charge(steps);
}

void note_steps(std::uint64_t steps) noexcept {
    if (MemoryBudget* b = MemoryScope::current(); b && b->run)
        b->run->note(steps);
}

void look_at_stop_freeing() noexcept {
    if (MemoryBudget* b = MemoryScope::current(); b && b->run)
        b->run->note_stop_freeing();
}

void Interp::note_stop_freeing() noexcept {
    if (share == nullptr || (*share)->stops == core.stops())
        return;
    // Its next step looks at its bounds first, and ends there.
    next_check = 0;
    core.eval_lock().note_stopped();
}

const Interp::NameEntry& Interp::resolve(const std::string& name, size_t hash) {
    // A short run answers its few look-ups directly; the cache is made
    // once a run has looked up enough names to repeat some.
    if (!m_names && ++m_uncached_names < kWarmUp) {
        m_direct.generation = 0;
        m_direct.name.clear();
        core.read([&](const Tables& t) {
            m_direct.global = const_cast<Tables&>(t).global(name) != nullptr;
            m_direct.functions = t.functions(name);
        });
        return m_direct;
    }
    if (!m_names)
        m_names = std::make_unique<std::array<NameEntry, kNameSlots>>();
    const std::uint64_t generation = core.generation();
    // Two places a name may be remembered in: the second is taken when the
    // first holds another name, so two busy names do not push each other out.
    const size_t slot = (hash ^ (hash >> 32)) & (kNameSlots - 1);
    NameEntry& e0 = (*m_names)[slot];
    NameEntry& e1 = (*m_names)[slot ^ 1];
    if (e0.generation == generation && e0.hash == hash && same_name(e0.name, name))
        return e0;
    if (e1.generation == generation && e1.hash == hash && same_name(e1.name, name))
        return e1;
    NameEntry& e = e0.generation != generation ? e0 : e1.generation != generation ? e1 : e0;
    e.generation = 0;
    e.hash = hash;
    e.name = name;
    core.read([&](const Tables& t) {
        e.global = const_cast<Tables&>(t).global(name) != nullptr;
        e.functions = t.functions(name);
    });
    e.generation = generation;
    return e;
}

void Interp::drop_vars(Stack& stack, size_t size) {
    stack.vars.erase(stack.vars.begin() + static_cast<std::ptrdiff_t>(size), stack.vars.end());
}

Var* Interp::find_local(const std::string& name) {
    return find_local(name, name_hash(name));
}

Var* Interp::find_named(const Node& id) {
    return find_local(id.text, id.hash);
}

void Interp::declare(const std::string& name, size_t hash, Value v, const Node* at) {
    auto& vars = stack.vars;
    // The name is compared with every variable of the scope: a scope of
    // thousands of variables makes each declaration work, counted as steps
    // (kNamesPerStep names a step) before it is done.
    if (const size_t n = vars.size() - stack.scope_base; n >= kNamesPerStep) [[unlikely]]
        charge(n / kNamesPerStep);
    for (size_t i = stack.scope_base; i < vars.size(); ++i)
        if (vars[i].hash == hash && same_name(vars[i].name(), name))
            fail(at, "Variable redefined '" + name + "'");
    vars.emplace_back(name, std::move(v), hash);
}

bool Interp::truth(const Value& v, const Node& at) {
    if (!v.is<bool>())
        fail(&at, "Condition not boolean");
    return v.as<bool>();
}

Value Interp::eval_top(const Node& root) {
    const std::string* saved = file;
    file = root.file().get();
    // The variables the tree declares at its top level start here
    // (chai/Slots.h).
    struct Restore {
        Interp& in;
        const std::string* f;
        size_t slot_base;
        ~Restore() {
            in.file = f;
            in.stack.slot_base = slot_base;
        }
    } restore{*this, saved, stack.slot_base};
    stack.slot_base = stack.vars.size();
    Value r = core.void_value;
    for (auto& s : root.kids) {
        if (eval_depth == 0) {
            if (last_root.get() != &root)
                last_root = root.shared_from_this();
            last_statement = s.get();
            last_statement_file = file;
        }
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
    return guarded(n, [&] { return eval_node(n); });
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

bool Interp::condition(const Node& n) {
    if (n.shape == Shape::IntCompare)
        if (int c = compare_shaped(n); c >= 0)
            return c != 0;
    if (n.kind == NodeKind::Binary && n.numop >= NumOp::Lt) {
        // Comparisons of numbers are answered without boxing anything.
        const Node& a = *n.kids[0];
        const Node& b = *n.kids[1];
        const auto leaf = [](const Node& k) {
            return k.kind == NodeKind::Literal || k.kind == NodeKind::Id;
        };
        if (leaf(a) && leaf(b)) {
            // Variables and literals need no room for an intermediate result.
            const Value* l = peek(a);
            const Value* r = l && l->is_number() ? peek(b) : nullptr;
            if (r && r->is_number())
                return num_compare(n.numop, l->box(), r->box());
        } else {
            // i < v.size() and the like: the count taken as eval() takes it.
            Box ls, rs;
            const Box* lb = num_operand(a, ls);
            if (!lb && (leaf(b) || b.kind == NodeKind::MethodCall))
                lb = size_operand(a, ls);
            if (lb) {
                const Box* rb = num_operand(b, rs);
                if (!rb)
                    rb = size_operand(b, rs);
                if (rb)
                    return num_compare(n.numop, *lb, *rb);
            }
        }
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
    if (n.kind == NodeKind::And || n.kind == NodeKind::Or) {
        if (eval_depth >= kMaxEvalDepth)
            fail_depth(&n);
        ++eval_depth;
        struct Leave {
            int& d;
            ~Leave() { --d; }
        } leave{eval_depth};
        if (n.kind == NodeKind::And)
            return condition(*n.kids[0]) && condition(*n.kids[1]);
        return condition(*n.kids[0]) || condition(*n.kids[1]);
    }
    return truth(eval(n), n);
}

Value Interp::eval_id(const Node& n) {
    if (Var* v = local(n))
        return v->value;
    const NameEntry& e = resolve(n.text, n.hash);
    Value g(nullptr);
    if (e.global && core.global(n.text, g))
        return g;
    if (e.functions)
        return Value::make(FunctionHandle{e.functions, n.text});
    fail(&n, "Can not find object: " + n.text);
}

} // namespace chai
