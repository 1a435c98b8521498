#include "chai/Core.h"

#include "chai/ScriptFile.h"
#include "chai/TaskGate.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <utility>

namespace chai {

namespace {
Value constant(bool b) {
    Value v = Value::make(b, false);
    v.box().is_const = true;
    return v;
}
Value void_constant() {
    Value v = Value::void_value();
    v.box().is_const = true;
    return v;
}
// Keeps `thing` to the process's end, reachable from here (never freed, nor
// taken for lost by a leak check): an engine a stuck task may still use,
// and what its dropped tasks held.
void keep_to_process_end(std::shared_ptr<const void> thing) {
    static auto* const mutex = new std::mutex;
    static auto* const kept = new std::vector<std::shared_ptr<const void>>;
    std::lock_guard lock(*mutex);
    kept->push_back(std::move(thing));
}
} // namespace

Core::Core(std::shared_ptr<const Layer> base, std::vector<std::string> use_paths, FileRoot root)
    : true_value(constant(true)), false_value(constant(false)), void_value(void_constant()),
      m_tables(std::move(base)),
      m_print([](const std::string& s) { std::cout << s << std::flush; }),
      m_use_paths(std::move(use_paths)), m_root(std::move(root)), m_gate(task_gate()),
      m_pool(TaskPool::of_gate(m_gate)) {
    m_home->core = this;
    m_eval_lock.on_turn_end(&Core::hand_over_held, this);
    m_pool->engine_made();
}

bool Core::global(const std::string& name, Value& out) const {
    std::shared_lock lock(m_mutex);
    Value* v = const_cast<Tables&>(m_tables).global(name);
    if (!v)
        return false;
    out = *v;
    return true;
}

namespace {
// The stacks are numbered across the process: a thread's last stack is
// named by its engine and that number, which the engine renews as it drops
// every stack (an engine made later at the same address has another).
std::atomic<std::uint64_t> g_stack_sets{0};
struct LastStack {
    const Core* core = nullptr;
    std::uint64_t set = 0;
    Stack* stack = nullptr;
};
constinit thread_local LastStack t_last_stack;
} // namespace

std::uint64_t Core::new_stack_set() {
    return g_stack_sets.fetch_add(1, std::memory_order_relaxed) + 1;
}

Stack& Core::stack() {
    const LastStack& last = t_last_stack;
    if (last.core == this && last.set == m_stack_set.load(std::memory_order_relaxed))
        return *last.stack;
    std::lock_guard lock(m_stacks_mutex);
    auto& s = m_stacks[std::this_thread::get_id()];
    if (!s)
        s = std::make_unique<Stack>();
    t_last_stack = LastStack{this, m_stack_set.load(std::memory_order_relaxed), s.get()};
    return *s;
}

void Core::drop_stack() {
    std::lock_guard lock(m_stacks_mutex);
    m_stacks.erase(std::this_thread::get_id());
    if (t_last_stack.core == this)
        t_last_stack = LastStack{};
}

void Core::stop(const exception::budget_error& error, bool reported, bool by_bound) {
    {
        std::lock_guard lock(m_stop_mutex);
        m_stop_error = error;
        if (!reported && !m_unreported_stop)
            m_unreported_stop = error;
        m_stops.fetch_add(1, std::memory_order_acq_rel);
    }
    // After the count: a run that settles its share before it reads the
    // count has its share given back here.
    if (by_bound)
        m_kept_trees->give_back();
}

RunShareRef Core::share_for_run() {
    if (!m_share || (*m_share)->stops != stops() || running_tasks() == 0)
        m_share.emplace(stops());
    return *m_share;
}

exception::budget_error Core::stop_error() const {
    std::lock_guard lock(m_stop_mutex);
    if (m_stop_error)
        return *m_stop_error;
    return exception::budget_error("Engine closed while running", "", FilePosition{});
}

std::optional<exception::budget_error> Core::take_unreported_stop() {
    std::lock_guard lock(m_stop_mutex);
    return std::exchange(m_unreported_stop, std::nullopt);
}

bool Core::close() {
    m_closing.store(true);
    m_stops.fetch_add(1, std::memory_order_acq_rel);
    if (m_gate != nullptr && m_gate->process_ending()) {
        // The process is ending: its other threads are gone, a task's among
        // them perhaps in the middle of its turn, holding one of the
        // engine's locks or its list of tasks. Nothing is locked, waited for
        // or freed: the engine is kept to the process's end.
        m_kept = shared_from_this();
        return true;
    }
    // Closing, it keeps no share: what its functions still hold (kept by a
    // task the gate leaves stuck, say) counts among the process's trees.
    m_kept_trees->give_back();
    // The tasks no thread has begun are dropped (their jobs find nothing);
    // those that run end at their next step and are waited for. Behind a
    // gate, their threads end and are let go through it, as the engine's
    // own threads always were: the gate may leave them where they are.
    std::vector<TaskRun> dropped;
    std::vector<TaskPool::Worker*> running;
    {
        std::unique_lock lock(m_tasks_mutex);
        for (auto it = m_tasks.begin(); it != m_tasks.end();) {
            if ((*it)->run.job != nullptr) {
                dropped.push_back(std::move((*it)->run));
                m_running_tasks.fetch_sub(1);
                it = m_tasks.erase(it);
            } else {
                if ((*it)->worker != nullptr)
                    running.push_back((*it)->worker);
                ++it;
            }
        }
        {
            HeapPause uncounted;
            m_held_back.clear();
            m_spare_slot.reset();
        }
        m_home->core = nullptr;
        if (m_gate == nullptr)
            m_task_ended.wait(lock, [&] { return m_tasks.empty(); });
    }
    bool stuck = false;
    for (TaskPool::Worker* w : running)
        stuck = !m_pool->retire(w) || stuck;
    // A task the gate left where it was (inside a host function, say) may
    // hold the engine's turn and use the engine at any time: nothing waits
    // for it, and the engine is kept to the process's end with what its
    // dropped tasks held.
    if (stuck) {
        HeapPause uncounted;
        keep_to_process_end(std::make_shared<std::vector<TaskRun>>(std::move(dropped)));
        m_kept = shared_from_this();
        keep_to_process_end(m_kept);
        m_pool->engine_closed();
        return true;
    }
    {
        std::unique_lock lock(m_tasks_mutex);
        m_task_ended.wait(lock, [&] { return m_tasks.empty(); });
    }
    // The last engine of the pool closed: its threads end.
    m_pool->engine_closed();
    // Nothing runs any more: what the engine held goes, and the cycles among
    // what is left that the host does not hold.
    EvalLock::Hold hold(m_eval_lock);
    {
        HeapPause uncounted;
        for (TaskRun& run : dropped)
            run.job->drop();
        dropped.clear();
    }
    {
        std::lock_guard lock(m_stacks_mutex);
        m_stack_set.store(new_stack_set(), std::memory_order_relaxed);
        m_stacks.clear();
    }
    write([](Tables& t) { t = Tables(nullptr); });
    collect_cycles(m_tracked);
    // The trees its functions held that no one holds now go, as far as
    // the process's trees are past their bound.
    FileCache::let_go_over_bound();
    return false;
}

void Core::after_run() {
    // Collections are spaced by what has been made since the last one (the
    // values that died since included): as many as it left alive, 4,096 at
    // least.
    constexpr size_t kFirstCollect = 4096;
    m_tracked.forget_dead_since_last();
    if (m_tracked.noted() < std::max(m_next_collect, kFirstCollect))
        return;
    collect_cycles(m_tracked);
    m_next_collect = m_tracked.size();
}

std::int64_t Core::task_held_bytes() const {
    std::int64_t held = 0;
    for (const HeapCounter* c : m_task_turns)
        held += std::max<std::int64_t>(c->live, 0);
    return held;
}

EngineTurn::EngineTurn(Core& core, Kind kind) {
    for (const HeapCounter* c = detail::thread_heap(); c; c = c->outer)
        if (c->shared == &core.m_held)
            return;
    const Limits& l = core.limits();
    std::int64_t bound = 0;
    for (std::size_t part : {l.max_kept, l.max_memory, kHeapSlack})
        bound = part > static_cast<std::size_t>(INT64_MAX - bound)
                    ? INT64_MAX
                    : bound + static_cast<std::int64_t>(part);
    core.m_held.limit = bound;
    m_counter.run = true;
    m_counter.shared = &core.m_held;
    m_scope.emplace(&m_counter);
    if (kind == Task) {
        // The list's storage is the engine's own, nobody's count.
        HeapPause uncounted;
        core.m_task_turns.push_back(&m_counter);
        m_listed = &core;
    }
    // What the last run left to the host goes now, counted.
    core.hold_last(Value(nullptr), nullptr);
}

EngineTurn::~EngineTurn() {
    detail::settle_pool_blocks();
    detail::turn_ended(m_counter.peak);
    if (m_listed == nullptr)
        return;
    std::vector<const HeapCounter*>& turns = m_listed->m_task_turns;
    turns.erase(std::find(turns.begin(), turns.end(), &m_counter));
}

void Core::print(const std::string& text) const {
    if (m_print)
        m_print(text);
}

namespace {
// A file found inside the root, named from the root's folder as the host
// gave it ("Kestrin/scripts/lib.chai" for the root "Kestrin"), with '/'
// between its parts: the name its errors show, as the host's own file's
// do. It is read by that name (relative to the working folder, as the
// root is).
std::string name_in_root(const FileRoot& root, const std::filesystem::path& real) {
    std::error_code ec;
    const std::filesystem::path real_root =
        std::filesystem::weakly_canonical(path_of_name(root.folder), ec);
    const std::filesystem::path rel = real.lexically_relative(real_root);
    if (ec || rel.empty() || *rel.begin() == "..")
        return name_of_path(real);
    std::string name = root.folder;
    while (name.size() > 1 && (name.back() == '/' || name.back() == '\\'))
        name.pop_back();
    for (const auto& part : rel)
        name += "/" + name_of_path(part);
    return name;
}
} // namespace

std::string Core::resolve_path(const std::string& file) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::optional<exception::file_outside_root_error> outside_root;
    for (const auto& dir : m_use_paths) {
        fs::path base = fs::weakly_canonical(path_of_name(dir.empty() ? "." : dir), ec);
        if (ec)
            continue;
        fs::path full;
        if (m_root.bounded()) {
            // The file a link leads to must lie in the root as well.
            try {
                full = path_of_name(confined_path(
                    m_root, name_of_path(path_of_name(dir) / path_of_name(file)), file));
            } catch (const exception::file_outside_root_error& e) {
                if (!outside_root)
                    outside_root = e;
                continue;
            }
            if (full.empty())
                continue;
        } else {
            full = fs::weakly_canonical(base / path_of_name(file), ec);
            if (ec)
                continue;
        }
        // Only files inside the allowed folder: no climbing out with "..".
        auto rel = full.lexically_relative(base);
        if (rel.empty() || *rel.begin() == "..")
            continue;
        if (fs::is_regular_file(full, ec))
            return m_root.bounded() ? name_in_root(m_root, full) : name_of_path(full);
    }
    if (outside_root)
        throw *outside_root;
    return {};
}

} // namespace chai
