// The engine's own: included only inside chai/ and by the engine's own checks.
// The inside of one engine: its tables, the per-thread scope stacks, where
// print goes and the folders scripts may read. Parsed files come from the
// process's FileCache.
#pragma once

#include "chai/Collector.h"
#include "chai/Errors.h"
#include "chai/EvalLock.h"
#include "chai/FileCache.h"
#include "chai/FileRoot.h"
#include "chai/KeptTrees.h"
#include "chai/Limits.h"
#include "chai/RunShare.h"
#include "chai/SharedMutex.h"
#include "chai/State.h"
#include "chai/TaskPool.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace chai {

class TaskGate;

// Names are compared by hash first; this one is cheap for short names.
inline size_t name_hash(std::string_view s) {
    size_t h = 1469598103934665603ull;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

// Equality of two names, inline: names are short and mostly differ in length.
inline bool same_name(const std::string& a, const std::string& b) {
    size_t n = a.size();
    if (n != b.size())
        return false;
    const char* x = a.data();
    const char* y = b.data();
    for (size_t i = 0; i < n; ++i)
        if (x[i] != y[i])
            return false;
    return true;
}

// A variable. Its name is its own copy, or, for the parameters of a call,
// the function's own name kept alive by the call for as long as the
// variable exists.
struct Var {
    Var(std::string n, Value v) : Var(std::move(n), std::move(v), 0) { hash = name_hash(m_own); }
    Var(std::string n, Value v, size_t h)
        : value(std::move(v)), hash(h), m_own(std::move(n)), m_name(&m_own) {}
    struct Borrow {};
    Var(Borrow, const std::string& n, Value v, size_t h)
        : value(std::move(v)), hash(h), m_name(&n) {}
    Var(const Var& o) : value(o.value), hash(o.hash), m_own(o.m_own), m_name(name_of(o)) {}
    Var(Var&& o) noexcept
        : value(std::move(o.value)), hash(o.hash), m_own(std::move(o.m_own)), m_name(name_of(o)) {}
    Var& operator=(const Var& o) {
        if (this != &o) {
            value = o.value;
            hash = o.hash;
            m_own = o.m_own;
            m_name = name_of(o);
        }
        return *this;
    }
    Var& operator=(Var&& o) noexcept {
        if (this != &o) {
            value = std::move(o.value);
            hash = o.hash;
            m_own = std::move(o.m_own);
            m_name = name_of(o);
        }
        return *this;
    }

    const std::string& name() const { return *m_name; }

    Value value;
    size_t hash;

private:
    const std::string* name_of(const Var& o) const {
        return o.m_name == &o.m_own ? &m_own : o.m_name;
    }
    std::string m_own;
    const std::string* m_name;
};

// One thread's variables: the current (top-level) scope, then the scopes of
// the blocks and calls being evaluated.
struct Stack {
    std::vector<Var> vars;
    size_t frame_base = 0; // first variable the running function can see
    size_t scope_base = 0; // first variable of the innermost scope
    size_t slot_base = 0;  // first parameter of the running function, or first
                           // variable of the running top-level code
};

// A slot_base no stack reaches: no place is trusted (chai/Slots.h).
constexpr size_t kNoPlaces = SIZE_MAX / 2;

// Steps a run is charged for each async task it starts: about the time of
// starting a thread (some tens of microseconds) at the time a step takes,
// when a thread is made for it; about the time of handing it to a thread
// that waits for one (a few microseconds) otherwise. The first is the
// largest charge a run takes at once.
constexpr std::uint64_t kStepsPerTaskHandOver = 100;
constexpr std::uint64_t kStepsPerTaskStart = 2000;

class Core : public std::enable_shared_from_this<Core> {
public:
    Core(std::shared_ptr<const Layer> base, std::vector<std::string> use_paths, FileRoot root = {});

    std::shared_ptr<const Overloads> functions(const std::string& name) const {
        std::shared_lock lock(m_mutex);
        return m_tables.functions(name);
    }
    bool global(const std::string& name, Value& out) const;
    // A copy of the type registered under name (empty entry when none).
    TypeEntry type(const std::string& name) const {
        std::shared_lock lock(m_mutex);
        const TypeEntry* t = m_tables.type(name);
        return t ? *t : TypeEntry{};
    }
    // Runs f with exclusive access to the tables.
    template <class F> decltype(auto) write(F&& f) {
        std::unique_lock lock(m_mutex);
        // Counted once f is done (or has failed), still under the lock: a
        // reader that sees the new count finds the tables changed.
        struct Bump {
            std::atomic<std::uint64_t>& g;
            ~Bump() { g.fetch_add(1, std::memory_order_release); }
        } bump{m_generation};
        return f(m_tables);
    }
    // Changes each time the tables may have changed; never 0.
    std::uint64_t generation() const { return m_generation.load(std::memory_order_acquire); }
    template <class F> decltype(auto) read(F&& f) const {
        std::shared_lock lock(m_mutex);
        return f(m_tables);
    }

    // The calling thread's stack (made on first use).
    Stack& stack();
    void drop_stack();

    void print(const std::string& text) const;
    void set_print(std::function<void(const std::string&)> p) { m_print = std::move(p); }

    // Resolves a script-given path against the allowed folders; empty when
    // the file is outside them or does not exist. With a bounded file root
    // it gives the file's real path, and a file that lies outside the root
    // (or is reached through a link leading there) throws
    // exception::file_outside_root_error.
    std::string resolve_path(const std::string& file) const;
    const std::vector<std::string>& use_paths() const { return m_use_paths; }
    // The folder every script file must lie in (unbounded: anywhere).
    const FileRoot& file_root() const { return m_root; }

    FileCache& cache() { return FileCache::process(); }

    // The bounds of each run; set by the host while nothing runs.
    const Limits& limits() const { return m_limits; }
    void set_limits(const Limits& l) { m_limits = l; }

    EvalLock& eval_lock() { return m_eval_lock; }
    // A task's work, given to start_task. `handed` is called as the task is
    // handed to the pool (on the turn's thread, the turn held), before its
    // thread may begin it, or with the reason when it cannot be (it then
    // never runs). `began` is called on the task's thread as it begins to
    // run the task, before it waits for the engine's turn: from its handing
    // until then the task is ready but not running (handed to a thread the
    // system has not run yet). `run` runs it with the engine's turn held:
    // `on_waiter` when a run that waits for it runs it on its own thread
    // (claim_task), rather than a task thread. `drop` lets go of what the
    // work still holds of the engine's values: after `run`, with the
    // engine's turn held, or instead of it when it never runs.
    class TaskJob {
    public:
        virtual ~TaskJob() = default;
        virtual void handed(std::exception_ptr failed) = 0;
        virtual void began() = 0;
        virtual void run(bool on_waiter) = 0;
        virtual void drop() noexcept = 0;
    };
    // Runs `job` on a thread of the process's task pool (TaskPool.h) for a
    // run of `share`: Started, or why not. The engine runs at most
    // max_tasks tasks at once, whichever threads run them. A task started
    // in a turn is held back until that turn lets the engine go (it could
    // not take the turn before): a run that waits for it meanwhile runs it
    // itself (claim_task), as it does a task the pool has no thread for yet
    // (which waits in its queue). The rest are handed to the pool as the
    // turn ends (hand_over_held), or at the run's next look at its bounds
    // (look_at_held_back). A thread made for it is charged on `share`
    // (kStepsPerTaskStart in all with the starter's kStepsPerTaskHandOver).
    enum class TaskStart {
        Started,
        Stopped, // the engine is closing or was stopped since the share's run began
        Full,    // it already runs as many tasks as its limits allow
        Refused  // the host's gate starts no thread (its host is going)
    };
    // `key` names the task for claim_task (unique while the task may be
    // claimed: its waiters hold what it points to). The job is the
    // engine's from its start: made in a run, it is let go with the
    // engine's turn held, counted as the engine's.
    TaskStart start_task(const RunShareRef& share, std::shared_ptr<TaskJob> job, const void* key);
    // A task handed to a thread that has not begun it yet, taken by a run
    // that waits for it, to be run on the run's own thread (run_claimed):
    // the wait then costs no wait for the system to run that thread. The
    // task still counts as running until it has been run.
    struct TaskRun {
        std::shared_ptr<TaskJob> job;
        void (*start)() = nullptr; // Limits::task_thread_start
        void (*end)() = nullptr;   // Limits::task_thread_end
    };
    struct TaskSlot;
    struct ClaimedTask {
        std::shared_ptr<TaskSlot> slot;
        TaskRun run;
    };
    // At a look at the bounds of the turn's run: the tasks held back since
    // the engine took kStepsHeldBack steps or more are handed to the pool,
    // so that a run that works on without waiting for its tasks lets them
    // begin (at its next look, they take the turn in theirs). Sooner, a
    // run that awaits its tasks one by one would hand over the ones it
    // runs next itself.
    static constexpr std::uint64_t kStepsHeldBack = 20'000;
    void look_at_held_back() {
        if (m_held_back_since && steps_done() - *m_held_back_since >= kStepsHeldBack)
            hand_over_held_in_run();
    }
    // By a run holding the turn, which looks at its engine's stop after:
    // the tasks held back go to the pool now (as its turn would let them at
    // its end), a stop that ends in (a thread that may never begin while
    // the host goes) reported by the run. Handed over as a turn ends
    // outside a run, such a stop reaches the host's next run.
    void hand_over_held_in_run() {
        m_handing_in_run = true;
        m_eval_lock.run_due();
        m_handing_in_run = false;
    }
    // The task named `key` if no thread has begun it (it is then no
    // thread's), else none.
    std::optional<ClaimedTask> claim_task(const void* key);
    // Runs a claimed task on the calling thread, which holds the engine's
    // turn.
    void run_claimed(ClaimedTask& task);
    // Joins the pool's threads that have ended (idle for long), as a start
    // on a thread other than the pool's does: called as a host's run
    // begins, so that the ended threads of a pool whose tasks are started by
    // tasks (behind a gate those do not join, see TaskPool::reap) do not
    // pile up.
    void reap_tasks();
    // Set once the engine is being destroyed: runs end at their next step.
    bool closing() const { return m_closing.load(std::memory_order_relaxed); }

    // How many times the engine was stopped (by a run past a bound, by the
    // host, by its closing): a run whose share began at another count ends
    // at its next step (Interp::poll), with stop_error().
    std::uint64_t stops() const { return m_stops.load(std::memory_order_acquire); }
    // Stops every run and task of the engine at its next step, with the
    // error's reason. `reported`: the host has the error already (its own
    // run's); otherwise the host's next run ends with it before it begins
    // (take_unreported_stop), so that the stop reaches the host.
    // `by_bound`: the engine went past a bound (not its host's stop): the
    // trees of its share count among the process's again at once
    // (KeptTrees::give_back).
    void stop(const exception::budget_error& error, bool reported, bool by_bound = true);
    // The error of the engine's last stop.
    exception::budget_error stop_error() const;
    // The stop no host run has reported yet, taken (the host's next run
    // begins fresh after it).
    std::optional<exception::budget_error> take_unreported_stop();
    // Every step the engine's runs and tasks have taken, counted as each
    // run's share counts them.
    std::uint64_t steps_done() const { return m_steps_done.load(std::memory_order_relaxed); }
    void count_steps(std::uint64_t n) { m_steps_done.fetch_add(n, std::memory_order_relaxed); }
    // Tasks started whose work is not done yet.
    int running_tasks() const { return m_running_tasks.load(std::memory_order_acquire); }
    // The share a host's run spends from (its turn held): the share of the
    // engine's tasks when some still run (the run takes what they left), a
    // fresh one when none does or the engine was stopped since.
    RunShareRef share_for_run();
    // Ends the engine's tasks: they stop at their next step and are joined;
    // then frees the engine's scopes and tables and every cycle left. True
    // when the engine is kept instead, untouched: the process is ending
    // (TaskGate::process_ending), or the gate left a task thread that may
    // still hold it (TaskThreadEnd::Stuck), which then holds the engine.
    bool close();
    // Something of the host's that goes with the engine, kept as long as
    // the engine is (close()).
    void keep_with(std::shared_ptr<const void> thing) { m_kept_with = std::move(thing); }

    // Containers, objects and functions made by runs, for the collector.
    // Only touched by the thread holding the EvalLock.
    TrackedValues& tracked() { return m_tracked; }
    // The file trees the engine's script functions keep (KeptTrees.h).
    const std::shared_ptr<KeptTrees>& kept_trees() const { return m_kept_trees; }
    // After a run (EvalLock held): collects cycles once enough has been made.
    void after_run();

    // What the engine's runs hold (HeapCount.h): the bytes every thread
    // allocated while it had the engine's turn (EngineTurn), less those it
    // gave back then, carried from run to run. Read by the thread holding
    // the EvalLock (its own pooled blocks counted first).
    std::int64_t held_bytes() const {
        detail::settle_pool_blocks();
        return m_held.live;
    }
    // What the engine's tasks still working hold: the bytes each task's
    // turn (EngineTurn) counts, those it gave back below none. Part of
    // held_bytes(), theirs and not what the engine keeps between runs:
    // once a task ends, what it leaves is the engine's. Read with the
    // EvalLock held (each task counts its pooled blocks before it lets go
    // of the turn).
    std::int64_t task_held_bytes() const;
    // The result or error of the run that just ended (EvalLock held): held
    // by the engine until its next turn starts, so that the memory they
    // take is given back inside a turn, where it is counted, whenever the
    // host lets its own copy go.
    void hold_last(Value result, std::exception_ptr error) {
        m_last_result = std::move(result);
        m_last_error = std::move(error);
    }

    const Value true_value;
    const Value false_value;
    const Value void_value;

private:
    mutable SharedMutex m_mutex;
    Tables m_tables;
    std::atomic<std::uint64_t> m_generation{1};
    std::mutex m_stacks_mutex;
    std::map<std::thread::id, std::unique_ptr<Stack>> m_stacks;
    // The number of the engine's stacks now (stack()).
    static std::uint64_t new_stack_set();
    std::atomic<std::uint64_t> m_stack_set{new_stack_set()};
    std::function<void(const std::string&)> m_print;
    std::vector<std::string> m_use_paths;
    FileRoot m_root;
    Limits m_limits;
    EvalLock m_eval_lock;

public:
    // One task of the engine, from its start to its end, guarded by
    // m_tasks_mutex.
    struct TaskSlot {
        // The task while no thread has begun it (no work once begun), and
        // the key it was started with.
        TaskRun run;
        const void* key = nullptr;
        // Held back in the turn that started it, not handed to the pool yet.
        bool held = false;
        // What its starter spends from (a thread's making is charged there).
        std::optional<RunShareRef> share;
        // The pool's thread that runs it, once one has begun it.
        TaskPool::Worker* worker = nullptr;
    };

private:
    // What the engine shares with the jobs it gives the pool: the lock of
    // its tasks, and the engine until its close has dropped the tasks no
    // thread has begun (null after): a job that runs later finds nothing.
    struct TaskHome {
        std::mutex mutex;
        Core* core = nullptr;
    };
    // A job of the pool: runs the task of `slot`, unless a waiter took it
    // (claim_task) or the engine's close dropped it.
    static void serve(const std::shared_ptr<TaskHome>& home, const std::shared_ptr<TaskSlot>& slot);
    // Ends a task that never began (its start failed): false when a
    // thread or a waiter has begun it meanwhile.
    bool end_unstarted(const std::shared_ptr<TaskSlot>& slot);
    // Hands a task to the pool; false when it could not be (it never runs,
    // and `handed` was told why).
    bool hand_over(const std::shared_ptr<TaskSlot>& slot);
    // The tasks held back in the ending turn, handed to the pool
    // (EvalLock::on_turn_end).
    static void hand_over_held(void* core) noexcept;
    // Runs a task taken from `slot` on the calling thread, and ends the
    // slot. `claimed`: the slot, where a run that waits for the task runs
    // it (claim_task).
    void run_task(TaskSlot& slot, TaskRun& run, std::shared_ptr<TaskSlot>* claimed);
    std::shared_ptr<TaskHome> m_home = std::make_shared<TaskHome>();
    std::mutex& m_tasks_mutex = m_home->mutex;
    // The tasks started and not ended, and their end, told (m_tasks_mutex).
    std::vector<std::shared_ptr<TaskSlot>> m_tasks;
    // The tasks held back in the turn that has the engine (m_tasks_mutex).
    std::vector<std::shared_ptr<TaskSlot>> m_held_back;
    // A slot a task its waiter ran left, for the next (m_tasks_mutex).
    std::shared_ptr<TaskSlot> m_spare_slot;
    // The engine's steps when the first of them was held back (read and
    // written with the turn held).
    std::optional<std::uint64_t> m_held_back_since;
    bool m_handing_in_run = false;
    std::condition_variable m_task_ended;
    std::atomic<bool> m_closing{false};
    std::atomic<std::uint64_t> m_stops{0};
    mutable std::mutex m_stop_mutex;
    std::optional<exception::budget_error> m_stop_error;
    std::optional<exception::budget_error> m_unreported_stop;
    std::atomic<std::uint64_t> m_steps_done{0};
    std::atomic<int> m_running_tasks{0};
    // The share of the engine's last host run (touched with the turn held).
    std::optional<RunShareRef> m_share;
    // Set by close() on an engine kept to the process's end.
    std::shared_ptr<Core> m_kept;
    std::shared_ptr<const void> m_kept_with;
    // The gate set when the engine was made (task_gate()), or null, and the
    // pool of task threads of the engines behind it.
    TaskGate* const m_gate;
    std::shared_ptr<TaskPool> m_pool;
    TrackedValues m_tracked;
    std::shared_ptr<KeptTrees> m_kept_trees = std::make_shared<KeptTrees>();
    size_t m_next_collect = 0;
    HeapCounter m_held;
    // The counters of the task turns taken on task threads, while each
    // task works (touched with the EvalLock held).
    std::vector<const HeapCounter*> m_task_turns;
    Value m_last_result{nullptr};
    std::exception_ptr m_last_error;

    friend class EngineTurn;
};

// The engine's turn on the calling thread, taken once its EvalLock is held
// (by each run and each async task): until it ends, every byte the thread
// allocates or gives back counts as the engine's (Core::held_bytes), and
// the thread's innermost run is stopped ("Memory budget exceeded") once what
// the engine holds passes max_kept + max_memory + kHeapSlack, whichever of
// its runs and tasks allocated it. A turn taken inside one of the same
// engine on the same thread (a host function calling eval) adds nothing.
// A task's turn (`Task`) counts what the task holds apart as well, while
// the task works (Core::task_held_bytes).
class EngineTurn {
public:
    enum Kind { Run, Task };
    explicit EngineTurn(Core& core, Kind kind = Run);
    ~EngineTurn();
    EngineTurn(const EngineTurn&) = delete;
    EngineTurn& operator=(const EngineTurn&) = delete;

private:
    HeapCounter m_counter;
    std::optional<HeapScope> m_scope;
    // The engine whose task turns list this one; null: not listed.
    Core* m_listed = nullptr;
};

} // namespace chai
