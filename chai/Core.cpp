#include "chai/Core.h"

#include "chai/ScriptFile.h"
#include "chai/TaskGate.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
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
} // namespace

Core::Core(std::shared_ptr<const Layer> base, std::vector<std::string> use_paths, FileRoot root)
    : true_value(constant(true)), false_value(constant(false)), void_value(void_constant()),
      m_tables(std::move(base)),
      m_print([](const std::string& s) { std::cout << s << std::flush; }),
      m_use_paths(std::move(use_paths)), m_root(std::move(root)), m_gate(task_gate()) {}

bool Core::global(const std::string& name, Value& out) const {
    std::shared_lock lock(m_mutex);
    Value* v = const_cast<Tables&>(m_tables).global(name);
    if (!v)
        return false;
    out = *v;
    return true;
}

Stack& Core::stack() {
    std::lock_guard lock(m_stacks_mutex);
    auto& s = m_stacks[std::this_thread::get_id()];
    if (!s)
        s = std::make_unique<Stack>();
    return *s;
}

void Core::drop_stack() {
    std::lock_guard lock(m_stacks_mutex);
    m_stacks.erase(std::this_thread::get_id());
}

Core::TaskStart Core::start_task(const RunShare& share, std::function<void()> body,
                                 std::function<void()> began) {
    std::lock_guard lock(m_tasks_mutex);
    if (closing() || share.stops != stops())
        return TaskStart::Stopped;
    // The threads' bookkeeping (at most max_tasks of them) is nobody's: it
    // is made and let go uncounted, whichever thread lets it go.
    HeapPause uncounted;
    if (reap_finished() >= m_limits.max_tasks)
        return TaskStart::Full;
    // The thread's passage through the host's gate, if there is one.
    struct Pass {
        TaskGate* gate;
        void* token;
    } pass{m_gate, m_gate != nullptr ? m_gate->open() : nullptr};
    if (pass.gate != nullptr && pass.token == nullptr)
        return TaskStart::Refused;
    auto done = std::make_shared<std::atomic<bool>>(false);
    m_running_tasks.fetch_add(1);
    // The thread holds the engine: one it was left behind by (a task stuck
    // in a host function when the engine went) still finds it there. Behind
    // a gate it takes the engine and its work only as it begins: one the
    // gate ends before it began (its host going) leaves them to go with the
    // engine (the task's record holds the work until then).
    auto work = std::make_shared<std::function<void()>>(std::move(body));
    struct Holds {
        std::shared_ptr<Core> self;
        std::shared_ptr<std::function<void()>> work;
        std::weak_ptr<Core> weak_self;
        std::weak_ptr<std::function<void()>> weak_work;
        // Called as the thread begins the task (it holds the work then).
        std::function<void()> began;
    } holds;
    if (m_gate == nullptr)
        holds = Holds{shared_from_this(), work, {}, {}, std::move(began)};
    else
        holds = Holds{nullptr, nullptr, weak_from_this(), work, std::move(began)};
    std::thread t;
    try {
        t = std::thread(
            [holds = std::move(holds), done, start = m_limits.task_thread_start, pass]() mutable {
                // Taken before it enters: once entered, its starter lets go
                // of the work (its record keeps it only for one that never
                // entered).
                std::shared_ptr<Core> self =
                    holds.self != nullptr ? std::move(holds.self) : holds.weak_self.lock();
                std::shared_ptr<std::function<void()>> work =
                    holds.work != nullptr ? std::move(holds.work) : holds.weak_work.lock();
                if (pass.gate != nullptr && !pass.gate->enter(pass.token))
                    return;
                if (self == nullptr || work == nullptr) {
                    // Its engine went before it began: nothing of it to do.
                    if (pass.gate != nullptr)
                        pass.gate->leave(pass.token);
                    return;
                }
                std::function<void()>& body = *work;
                if (start != nullptr)
                    start();
                if (holds.began != nullptr)
                    holds.began();
                {
                    // The task's turn is held from its body to its slot's
                    // freeing: a run that waited for the task's result has the
                    // engine again only after, and finds the slot free.
                    EvalLock::Hold hold(self->m_eval_lock);
                    try {
                        body();
                    } catch (...) {
                        // A task's body hands its errors to its waiters; one that
                        // gets out of it (memory running out while it reports)
                        // ends the task here, never the process.
                    }
                    // The task was made in a run: it goes as the engine's.
                    EngineTurn turn(*self);
                    body = nullptr;
                    done->store(true);
                    self->m_running_tasks.fetch_sub(1);
                }
                {
                    // The last of the engine's holders frees it here (uncounted, as
                    // the thread's bookkeeping).
                    HeapPause uncounted;
                    work.reset();
                    done.reset();
                    self.reset();
                }
                // Emulated thread-locals (MinGW) may free the pool's storage
                // before any destructor of it runs: give it back here. A thread
                // that is done needs nothing of the engine to get to its end.
                release_thread_pool();
                if (pass.gate != nullptr)
                    pass.gate->leave(pass.token);
            });
    } catch (const std::system_error&) {
        // No thread to be had: the task was never started.
        m_running_tasks.fetch_sub(1);
        throw;
    }
    // A thread that has not begun to run cannot be left at the gate: the
    // gate waits for it to enter, or, when its host is going (the thread may
    // then never begin while it goes), hands it back to be let go (ended) as
    // any other; its task then never runs a step (the engine is stopped
    // first) and counts as not started.
    const bool entered = pass.gate == nullptr || pass.gate->wait_entered(pass.token, t);
    if (!entered)
        stop(exception::budget_error("Engine closed while running", "", FilePosition{}), true,
             false);
    // A thread that entered holds its work: the record keeps it only for one
    // that did not.
    m_tasks.push_back(
        Task{std::move(t), std::move(done), pass.token, entered ? nullptr : std::move(work)});
    return entered ? TaskStart::Started : TaskStart::Refused;
}

int Core::reap_finished() {
    // Behind a gate, finished tasks are joined from the engine's other
    // threads only: a task thread waiting for another to end could be
    // waiting for the loader lock of a library being unloaded (TaskGate.h).
    const bool reap = m_gate == nullptr || !on_task_thread();
    int running = 0;
    for (auto it = m_tasks.begin(); it != m_tasks.end();) {
        if (reap && it->done->load()) {
            finish(*it);
            it = m_tasks.erase(it);
        } else {
            running += it->done->load() ? 0 : 1;
            ++it;
        }
    }
    return running;
}

void Core::reap_tasks() {
    // Without a gate each start joins what has finished, on any thread.
    if (m_gate == nullptr)
        return;
    std::lock_guard lock(m_tasks_mutex);
    HeapPause uncounted;
    reap_finished();
}

bool Core::finish(Task& task) {
    const TaskThreadEnd end = m_gate == nullptr ? TaskThreadEnd::Join : m_gate->let_go(task.token);
    if (end == TaskThreadEnd::Join)
        task.thread.join();
    else
        task.thread.detach();
    return end != TaskThreadEnd::Stuck;
}

bool Core::on_task_thread() const {
    const std::thread::id self = std::this_thread::get_id();
    return std::any_of(m_tasks.begin(), m_tasks.end(),
                       [&](const Task& t) { return t.thread.get_id() == self; });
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
    std::vector<Task> tasks;
    {
        std::lock_guard lock(m_tasks_mutex);
        tasks.swap(m_tasks);
    }
    bool stuck = false;
    for (auto& t : tasks)
        stuck = !finish(t) || stuck;
    // A task the gate left where it was (inside a host function, say) may
    // hold the engine's turn: nothing waits for it, and the engine is
    // left to the task threads that hold it.
    if (stuck)
        return true;
    // Nothing runs any more: what the engine held goes, and the cycles among
    // what is left that the host does not hold.
    EvalLock::Hold hold(m_eval_lock);
    {
        std::lock_guard lock(m_stacks_mutex);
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
    if (m_tracked.noted() < std::max(m_next_collect, kFirstCollect))
        return;
    collect_cycles(m_tracked);
    m_next_collect = m_tracked.size();
}

EngineTurn::EngineTurn(Core& core) {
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
    // What the last run left to the host goes now, counted.
    core.hold_last(Value(nullptr), nullptr);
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
