#include "chai/ChaiScript.h"

#include "chai/Core.h"
#include "chai/FileCache.h"
#include "chai/Interpreter.h"
#include "chai/Parser.h"
#include "chai/stdlib/Library.h"

#include <algorithm>
#include <optional>

namespace chai {

namespace {
std::vector<std::string> default_use_paths(UsePaths p) {
    if (p.empty())
        p.push_back("");
    return p;
}
} // namespace

// The engine's core is allocated apart from its count of holders: a task's
// thread that an unloading host ended before it began still holds a weak
// reference to it, and keeps only that count, not the core's storage.
ChaiScript::ChaiScript(ModulePaths, UsePaths use_paths, FileRoot root)
    : m_core(
          new Core(standard_library(), default_use_paths(std::move(use_paths)), std::move(root))) {}

ChaiScript::ChaiScript(LoadStdlibModule, ModulePaths module_paths, UsePaths use_paths,
                       FileRoot root)
    : m_core(new Core(nullptr, default_use_paths(std::move(use_paths)), std::move(root))) {
    std::string name = "chaiscript_stdlib-" + engine_version();
    ModulePtr m = load_module(name, module_paths);
    add(m);
    m_core->write([&](Tables& t) { t.add_module(name); });
}

ChaiScript::~ChaiScript() {
    // Tasks still running end at their next step; none outlives the engine,
    // but one the host's gate left stuck, which keeps the engine (and the
    // tree it runs) until it ends, or the engine kept to the process's end.
    if (m_core->close())
        m_core->keep_with(std::move(m_loaded_tree));
}

namespace {
// What a run ends with: its result, or its error.
struct RunEnd {
    Value result;
    std::exception_ptr failed;
};

// A run that ended past a bound stops its engine: its tasks (and theirs)
// end at their next step, and none starts again on what it began. The host
// has the error, so a stop one of its tasks made is reported too.
void stop_after(Core& core, const RunShare& share, const std::exception_ptr& failed) {
    if (!failed)
        return;
    try {
        std::rethrow_exception(failed);
    } catch (const exception::budget_error& e) {
        if (share.stops == core.stops())
            core.stop(e, true);
        core.take_unreported_stop();
    } catch (...) {
    }
}

// The part of a run that has the engine's turn: everything it makes and
// lets go (its evaluator, its result while it is checked, the place of its
// last statement) goes inside the turn, where it is counted. What the run
// ends with the engine holds too (Core::hold_last).
template <class F>
RunEnd run_in_turn(Core& core, const std::string& filename, F&& body, const RunHooks& hooks,
                   std::optional<std::chrono::nanoseconds> waited_from, const TreeAccount* own) {
    EngineTurn turn(core);
    // A stop no run has reported yet (one of the engine's tasks went past
    // a bound) ends this run before it begins: the host learns of it, and
    // its next run begins fresh.
    if (std::optional<exception::budget_error> stop = core.take_unreported_stop()) {
        std::exception_ptr failed = std::make_exception_ptr(*stop);
        core.kept_trees()->give_back();
        if (hooks.ended_with)
            hooks.ended_with(failed);
        core.hold_last(Value(nullptr), failed);
        return RunEnd{Value(nullptr), std::move(failed)};
    }
    core.reap_tasks();
    // The run and the tasks it starts share its budget, and so do the tasks
    // still running from the runs before.
    const RunShareRef share = core.share_for_run();
    if (hooks.prepare)
        hooks.prepare();
    Stack& stack = core.stack();
    const size_t declared_from = stack.vars.size();
    Value result(nullptr);
    std::exception_ptr failed;
    // Where the run stopped, kept past its evaluator (which holds the tree).
    std::string last_file = filename;
    FilePosition last_pos{1, 1};
    std::size_t max_kept = 0;
    {
        Interp in(core, stack);
        in.start_run(share, std::nullopt, waited_from);
        max_kept = in.limits.max_kept;
        MemoryScope memory(&in.memory);
        // A run stopped where no place is known is reported at its last
        // statement (its file's start when none ran), never at no place.
        const auto placed = [&](const std::string& why) {
            return std::make_exception_ptr(exception::budget_error(
                why, in.last_statement_file ? *in.last_statement_file : filename,
                in.last_statement ? in.last_statement->pos : FilePosition{1, 1}));
        };
        try {
            result = body(in);
            in.end_run(filename);
        } catch (const std::bad_alloc&) {
            failed = placed("Out of memory");
        } catch (const exception::budget_error& e) {
            failed = e.start_position.line != 0 ? std::current_exception() : placed(e.reason);
        } catch (...) {
            failed = std::current_exception();
        }
        if (in.last_statement_file)
            last_file = *in.last_statement_file;
        if (in.last_statement)
            last_pos = in.last_statement->pos;
    }
    try {
        core.after_run();
    } catch (...) {
        // Out of memory while collecting: the next run tries again.
    }
    // A run that ends with an error of its own reports that error; over the
    // bound, its declarations go all the same. The trees of script files
    // the engine's functions keep count with what it keeps (KeptTrees.h).
    // Over the bound, the engine stops with no share: its trees count
    // among the process's until they go.
    // What the engine's tasks still working hold is theirs, under their
    // own bounds: what a task leaves counts at the first run's end after it.
    const std::int64_t objects = core.held_bytes() - core.task_held_bytes();
    const std::int64_t room =
        max_kept > static_cast<std::uint64_t>(INT64_MAX)
            ? INT64_MAX
            : static_cast<std::int64_t>(max_kept) - std::max<std::int64_t>(objects, 0);
    const std::int64_t trees = core.kept_trees()->settle(own, room);
    const std::int64_t held = objects + trees;
    const bool over = held > 0 && static_cast<std::uint64_t>(held) > max_kept;
    if (over && stack.vars.size() > declared_from)
        Interp::drop_vars(stack, declared_from);
    if (!failed && over)
        failed = std::make_exception_ptr(exception::budget_error(
            "Memory budget exceeded (" + std::to_string(held) +
                " bytes kept between runs, at most " + std::to_string(max_kept) +
                (trees > 0 ? "; " + std::to_string(trees) +
                                 " of them in the syntax trees of script files its functions keep"
                           : std::string()) +
                ")",
            last_file, last_pos));
    if (failed)
        result = Value(nullptr);
    stop_after(core, *share, failed);
    // Stopped, by this run or by one of its tasks since it settled: the
    // engine keeps no share.
    if (share->stops != core.stops())
        core.kept_trees()->give_back();
    if (failed && hooks.ended_with)
        hooks.ended_with(failed);
    core.hold_last(result, failed);
    return RunEnd{std::move(result), std::move(failed)};
}

// One run: script evaluation takes the engine's turn, counts against its
// limits, and running out of memory ends it like any other limit. What the
// engine holds once the run and its working memory are gone is bounded by
// max_kept: a run that leaves more ends with the memory error at its last
// statement, and the top-level variables it declared go.
template <class F>
Value run(Core& core, const std::string& filename, const TreeAccount* own, F&& body,
          const RunHooks& hooks = {}) {
    // The time the run waits for its engine (one of its tasks holding it
    // until its next look at its bounds) is the run's on the clock, not its
    // work: its clock is read before the wait.
    const RunClock& clock =
        core.limits().clock != nullptr ? *core.limits().clock : steady_run_clock();
    std::optional<std::chrono::nanoseconds> waited_from;
    EvalLock& lock = core.eval_lock();
    if (!lock.try_lock()) {
        waited_from = clock.now();
        lock.lock();
    }
    struct Unlock {
        EvalLock& l;
        ~Unlock() { l.unlock(); }
    } unlock{lock};
    RunEnd end = run_in_turn(core, filename, std::forward<F>(body), hooks, waited_from, own);
    // The error goes to the caller once the turn is over: rethrowing takes a
    // block of the runtime's own (its handle on the error the engine holds),
    // which the caller frees outside any turn.
    if (end.failed)
        std::rethrow_exception(end.failed);
    return std::move(end.result);
}
} // namespace

ChaiScript& ChaiScript::add(const Value& v, const std::string& name) {
    bind_name(v);
    Stack& s = m_core->stack();
    size_t hash = name_hash(name);
    for (size_t i = s.vars.size(); i-- > s.scope_base;) {
        if (s.vars[i].hash == hash && same_name(s.vars[i].name(), name)) {
            s.vars[i].value = v;
            return *this;
        }
    }
    s.vars.push_back(Var(name, v, hash));
    return *this;
}

ChaiScript& ChaiScript::add(FunctionPtr f, const std::string& name) {
    m_core->write([&](Tables& t) { t.add_function(name, std::move(f)); });
    return *this;
}

ChaiScript& ChaiScript::add(const TypeRegistration& reg, const std::string& name) {
    m_core->write([&](Tables& t) { t.add_type(name, TypeEntry{reg.type, reg.ops, nullptr}); });
    return *this;
}

ChaiScript& ChaiScript::add(const ModulePtr& m) {
    m_core->write([&](Tables& t) {
        if (m->library)
            t.add_library(m->library);
        for (auto& [name, reg] : m->types)
            t.add_type(name, TypeEntry{reg.type, reg.ops, nullptr});
        for (auto& [name, f] : m->functions)
            t.add_function(name, f);
        for (auto& [name, v] : m->globals)
            t.set_global(name, v);
    });
    return *this;
}

ChaiScript& ChaiScript::add_global(const Value& v, const std::string& name) {
    m_core->write([&](Tables& t) { t.set_global(name, v); });
    return *this;
}

ChaiScript& ChaiScript::add_global_const(const Value& v, const std::string& name) {
    if (!v.is_const())
        throw exception::runtime_failure("add_global_const needs a constant value: " + name);
    return add_global(v, name);
}

namespace {
// Parses before the run starts, so that parsing never counts against the
// run's budget.
template <class F> NodePtr parse_outside_run(const std::string& filename, F&& parse) {
    try {
        return parse();
    } catch (const std::bad_alloc&) {
        throw exception::eval_error("Out of memory", filename, FilePosition{1, 1});
    }
}
} // namespace

Value ChaiScript::eval(const std::string& script, const std::string& filename) {
    NodePtr ast = parse_outside_run(filename, [&] { return parse(script, filename); });
    return run(*m_core, filename, own_tree(), [&](Interp& in) { return in.eval_top(*ast); });
}

Value ChaiScript::eval_file(const std::string& path) {
    return eval_file(path, RunHooks{});
}

Value ChaiScript::eval_file(const std::string& path, const std::function<void()>& prepare) {
    return eval_file(path, RunHooks{prepare, nullptr});
}

namespace {
// The cache's tree of a file for the host's eval_file, its errors as the
// host's eval_file reports them.
NodePtr host_file(Core& core, const std::string& path, FileWork* work,
                  FileParse::Until* until = nullptr) {
    try {
        return core.cache().get(path, core.file_root(), {}, work, until);
    } catch (const exception::file_outside_root_error& e) {
        throw exception::eval_error(e.what(), path, FilePosition{1, 1});
    } catch (const exception::file_name_error& e) {
        throw exception::eval_error(e.what(), e.filename, FilePosition{1, 1});
    }
}
} // namespace

Value ChaiScript::eval_file(const std::string& path, const RunHooks& hooks) {
    // The host's load of its file, the first and each after the file
    // changed, is read and parsed before its run, outside its budget (the
    // file's size and the parse's bounds bound it): a large script still
    // gets its first run, and its run after each edit. The time it takes is
    // the host's (its frame's). A script's own eval_file and use are its
    // run's work (Basics.cpp).
    return run_file(
        path, parse_outside_run(path, [&] { return host_file(*m_core, path, nullptr); }), hooks);
}

namespace {
// The end of a host's parse on its clock.
class ClockUntil final : public FileParse::Until {
public:
    ClockUntil(const RunClock& clock, std::chrono::nanoseconds until)
        : m_clock(clock), m_until(until) {}
    bool reached() override {
        m_looked = true;
        return m_clock.now() >= m_until;
    }
    // Whether a parse went on in this call (and looked at its end).
    bool looked() const { return m_looked; }

private:
    const RunClock& m_clock;
    std::chrono::nanoseconds m_until;
    bool m_looked = false;
};
} // namespace

bool ChaiScript::eval_file_parsed_by(const std::string& path, const RunHooks& hooks,
                                     const RunClock& clock, std::chrono::nanoseconds until) {
    ClockUntil end(clock, until);
    // Taken before the parse (another thread's may look for room as soon
    // as this one's tree is made), and kept while the tree waits to run.
    TreeAwait awaiting = m_core->cache().await(path);
    {
        std::lock_guard lock(m_loaded_mutex);
        m_awaited = nullptr;
    }
    NodePtr ast = parse_outside_run(path, [&] { return host_file(*m_core, path, nullptr, &end); });
    // Parsed on at the next call; or whole, but past the end once the
    // tree's own passes are done: run at the next call, unparsed.
    if (!ast || (end.looked() && end.reached())) {
        std::lock_guard lock(m_loaded_mutex);
        m_awaited = std::move(awaiting);
        return false;
    }
    run_file(path, std::move(ast), hooks);
    return true;
}

bool let_go_stopped_parses(const std::function<bool()>& reached) {
    struct Asked final : FileParse::Until {
        const std::function<bool()>& ask;
        explicit Asked(const std::function<bool()>& a) : ask(a) {}
        bool reached() override { return ask(); }
    } end{reached};
    return FileCache::process().let_go_stopped(end);
}

Value ChaiScript::run_file(const std::string& path, NodePtr ast, const RunHooks& hooks) {
    {
        // Kept while the engine runs this file: the cache does not let go
        // of a tree in use to make room for another (FileCache.h).
        std::lock_guard lock(m_loaded_mutex);
        m_loaded_tree = ast;
    }
    return run(
        *m_core, path, ast->tree(), [&](Interp& in) { return in.eval_top(*ast); }, hooks);
}

Value ChaiScript::use(const std::string& file) {
    return run(*m_core, file, own_tree(), [&](Interp& in) {
        Value args[1] = {Value::make(file)};
        return in.call_named("use", args, nullptr);
    });
}

TreeAccount* ChaiScript::own_tree() {
    std::lock_guard lock(m_loaded_mutex);
    return m_loaded_tree ? m_loaded_tree->tree() : nullptr;
}

bool ChaiScript::run_if_free(const std::function<void()>& body) {
    EvalLock::TryHold hold(m_core->eval_lock());
    if (!hold.held)
        return false;
    EngineTurn turn(*m_core);
    body();
    return true;
}

bool ChaiScript::run_when_free(const std::function<void()>& body, const RunClock& clock,
                               std::chrono::nanoseconds until) {
    EvalLock& lock = m_core->eval_lock();
    if (!lock.lock_until(clock, until))
        return false;
    struct Unlock {
        EvalLock& l;
        ~Unlock() { l.unlock(); }
    } unlock{lock};
    body();
    return true;
}

void ChaiScript::stop_tasks() {
    mark_stop();
    wait_for_stop();
}

void ChaiScript::mark_stop() {
    m_core->stop(exception::budget_error("Script stopped by its host", "", FilePosition{}), true,
                 false);
}

void ChaiScript::wait_for_stop() {
    // A task holding the turn looks at the stop at its next look at its
    // bounds and ends there; every other looks at it as it takes the turn
    // (Interp::poll_stop). Once the turns before this thread's have ended,
    // or the last of them is stopped (it only lets go of what its run
    // held), no step of the engine's tasks runs any more. (Held by the
    // caller already when it stops its script from inside the run's turn:
    // at once.)
    m_core->eval_lock().wait_for_steps();
}

std::uint64_t ChaiScript::steps_done() const {
    return m_core->steps_done();
}

int ChaiScript::running_tasks() const {
    return m_core->running_tasks();
}

std::int64_t ChaiScript::kept_bytes() const {
    EvalLock::Hold hold(m_core->eval_lock());
    return m_core->held_bytes() + m_core->kept_trees()->bytes();
}

void ChaiScript::set_limits(const Limits& limits) {
    m_core->set_limits(limits);
}

const Limits& ChaiScript::limits() const {
    return m_core->limits();
}

EngineState ChaiScript::get_state() const {
    return m_core->write([](Tables& t) { return t.get_state(); });
}

void ChaiScript::set_state(const EngineState& state) {
    EvalLock::Hold hold(m_core->eval_lock());
    EngineTurn turn(*m_core);
    m_core->write([&](Tables& t) { t.set_state(state); });
}

void ChaiScript::set_print_handler(std::function<void(const std::string&)> handler) {
    m_core->set_print(std::move(handler));
}

std::vector<std::string> ChaiScript::function_names() const {
    return m_core->read([](const Tables& t) { return t.function_names(); });
}

std::map<std::string, std::vector<int>> ChaiScript::function_arities() const {
    return m_core->read([](const Tables& t) {
        std::map<std::string, std::vector<int>> out;
        for (const std::string& name : t.function_names()) {
            std::vector<int>& arities = out[name];
            if (const std::shared_ptr<const Overloads> functions = t.functions(name))
                for (const FunctionPtr& f : *functions)
                    arities.push_back(f->arity());
        }
        return out;
    });
}

std::vector<std::string> ChaiScript::global_names() const {
    return m_core->read([](const Tables& t) { return t.global_names(); });
}

std::vector<std::string> ChaiScript::loaded_modules() const {
    return m_core->read([](const Tables& t) { return t.modules(); });
}

} // namespace chai
