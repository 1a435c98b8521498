// async(): runs a function on a thread of the process's task pool and returns
// a future.
// Tasks take turns with the other threads of their engine (EvalLock), have
// the engine's limits as any run, and end when the engine is destroyed.
#include "chai/Interpreter.h"
#include "chai/Native.h"
#include "chai/TaskPool.h"
#include "chai/WaitFlag.h"
#include "chai/stdlib/Library.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>

namespace chai::stdlib {

namespace {

// One async task from its start on: its work (the function and what its
// run gives it), its place among the waits of the engine's tasks, and its
// result, which every future of it reads. Made in the starting run in one
// piece, counted as the engine's memory, and let go by its last owner (a
// future, or the engine once the task ended) with the engine's turn held.
class TaskState final : public Core::TaskJob {
public:
    TaskState(Core& core, Value f, const RunShareRef& share,
              std::optional<std::chrono::nanoseconds> clock_left, const RunClock* clock,
              bool real_times, std::string file, FilePosition pos)
        : m_core(core), m_f(std::move(f)), m_share(share), m_clock_left(clock_left), m_clock(clock),
          m_real_times(real_times), m_file(std::move(file)), m_pos(pos) {}

    // Its place among the waits, and its beginning.
    TaskWaits waits;

    bool ready() const { return m_ready.raised(); }
    // Waits for the result, `limit` at most: whether it is there.
    bool wait_ready(std::chrono::nanoseconds limit) { return m_ready.wait(limit); }
    // The result once ready: the task's value, or its error thrown.
    Value result() const {
        if (m_error != nullptr)
            std::rethrow_exception(m_error);
        return m_result;
    }

    // Handed to the pool, or never to run (its waiters get why).
    void handed(std::exception_ptr failed) override {
        if (failed != nullptr)
            fail(std::move(failed));
        else
            waits.begin.made(m_clock);
    }
    void began() override { waits.begin.mark(m_clock); }
    void run(bool on_waiter) override;
    // A task dropped before its end (its engine closed first) leaves its
    // waiters a broken promise, as a promise let go unkept does.
    void drop() noexcept override {
        m_f = Value(nullptr);
        m_share.release();
        if (!m_set.exchange(true))
            raise(std::make_exception_ptr(std::future_error(std::future_errc::broken_promise)));
    }

private:
    void succeed(Value v) {
        if (m_set.exchange(true))
            return;
        m_result = std::move(v);
        m_ready.raise();
    }
    void fail(std::exception_ptr e) {
        if (!m_set.exchange(true))
            raise(std::move(e));
    }
    void raise(std::exception_ptr e) {
        m_error = std::move(e);
        m_ready.raise();
    }
    // Runs the function on `worker`, its run started: its result or error.
    void work(Interp& worker);

    Core& m_core;
    Value m_f;
    RunShareRef m_share;
    // What was left on the starter's clock, the run's clock (with a guard),
    // whether the threads' processor times are the system's.
    std::optional<std::chrono::nanoseconds> m_clock_left;
    const RunClock* m_clock;
    bool m_real_times;
    // Where it was started: the place of an error of the task that has
    // none of its own (its time found spent as it ends).
    std::string m_file;
    FilePosition m_pos;
    // The result: set once (the first of its end, its failed handing, its
    // drop), then raised.
    std::atomic<bool> m_set{false};
    WaitFlag m_ready;
    Value m_result{nullptr};
    std::exception_ptr m_error;
};

void TaskState::run(bool on_waiter) {
    Core& core = m_core;
    // The engine joins its tasks before it goes: the reference stays valid.
    EvalLock::Hold hold(core.eval_lock());
    // What the task holds is the engine's, under the engine's one bound;
    // while it works, the task's own, not what the engine keeps between
    // runs.
    EngineTurn turn(core, EngineTurn::Task);
    // On a task thread the task's stack is its own; on the thread of a run
    // that waits for it, it is that run's (the task's call leaves it as it
    // found it).
    struct Drop {
        Core& c;
        bool own_stack;
        ~Drop() {
            if (own_stack)
                c.drop_stack();
            try {
                c.after_run();
            } catch (...) {
                // Out of memory while collecting: the next run tries again.
            }
        }
    } drop{core, !on_waiter};
    {
        Interp worker(core, core.stack());
        // What its thread spent outside the tasks' turns since its last task
        // (the hand-over's wake-up and wait, in the kernel mostly) is this
        // task's start's cost: counted on its starter's share, as work, where
        // the processor times are the threads' own.
        if (!on_waiter && m_real_times)
            m_share->work_ns.fetch_add(TaskPool::time_outside_tasks().count(),
                                       std::memory_order_relaxed);
        // Run by its waiter, the task's turn is its waiter's: it starts as
        // its beginning was marked, with no wait between.
        worker.start_run(m_share, m_clock_left, std::nullopt,
                         on_waiter && m_clock_left ? waits.begin.began_at() : std::nullopt);
        worker.task = &waits;
        // Run by its waiter, which has just looked at the bounds and the
        // engine's stop: its first look comes after its first steps, as any
        // look after the first.
        if (on_waiter)
            worker.set_next_check();
        const bool ended = [&] {
            MemoryScope memory(&worker.memory);
            work(worker);
            return ready() && m_error == nullptr;
        }();
        // Run by its waiter where the thread's time is read in coarse steps:
        // all its work counted, and told to the waiter, which leaves it out
        // of its own unread (TimeBudget::resume).
        if (on_waiter && worker.time.coarse()) {
            // At the reading its end took, when it ended well.
            worker.settle_turn(TimeBudget::Meanwhile::Waits, ended);
            waits.counted_on_waiter = worker.time.counted();
            // Counted: what is left (letting go of its result) is its
            // waiter's thread's work, read with that run's next reading.
            worker.leave_share();
        }
    }
    // Its run is over: the share goes with it.
    m_share.release();
    TaskPool::mark_task_end();
}

void TaskState::work(Interp& worker) {
    // A task past a bound stops its engine: every other run and task ends at
    // its next step, and the host's next run reports the stop.
    const auto stop = [&](const exception::budget_error& e) {
        const exception::budget_error placed =
            e.filename.empty() ? exception::budget_error(e.reason, m_file, m_pos) : e;
        if (m_share->stops == m_core.stops())
            m_core.stop(placed, false);
        fail(std::make_exception_ptr(placed));
    };
    try {
        // Stopped before the task had its first turn: nothing of it runs (a
        // host function given as the task is called at once).
        worker.poll_stop(nullptr);
        Value fn = std::move(m_f);
        Value result = adopt(worker.call_value(fn, {}, nullptr));
        worker.end_run("");
        succeed(std::move(result));
    } catch (const std::bad_alloc&) {
        stop(exception::budget_error("Out of memory", "", FilePosition{}));
    } catch (const exception::budget_error& e) {
        stop(e);
    } catch (...) {
        fail(std::current_exception());
    }
}

struct Future {
    std::shared_ptr<TaskState> task;
};

Value start_task(Interp& in, std::span<Value> a) {
    Core& core = in.core;
    // Starting a task takes longer than a step: it is charged as steps
    // (handing it over first, the rest of a thread's making once one was
    // made for it), and the run's time is looked at before each start, so
    // that a run that starts task after task ends within its budgets. A run
    // whose engine was stopped ends here rather than start a task.
    in.charge(kStepsPerTaskHandOver);
    in.poll(nullptr);
    // The task spends from its starter's share, and has on the clock what
    // was left of its starter's.
    std::optional<std::chrono::nanoseconds> clock_left;
    if (in.time.bounded())
        clock_left = in.time.clock_left_at_last_reading(); // as poll() read it
    auto [start_file, start_pos] = in.call_place();
    // The task's making and beginning, read on the run's clock when it has
    // a guard.
    const RunClock* clock = nullptr;
    if (in.time.bounded())
        clock = in.limits.clock != nullptr ? in.limits.clock : &steady_run_clock();
    // The threads' processor times are read from the system (not a host's
    // own clock, whose times the host drives).
    const bool real_times = in.time.bounded() && clock == &steady_run_clock();
    auto task = std::make_shared<TaskState>(core, a[0], *in.share, clock_left, clock, real_times,
                                            std::move(start_file), start_pos);
    TaskWaits* key = &task->waits;
    const Core::TaskStart started = core.start_task(*in.share, task, key);
    if (started != Core::TaskStart::Started) {
        // Stopped meanwhile: the stop's error, not the count's.
        in.poll(nullptr);
        if (started == Core::TaskStart::Refused)
            throw exception::runtime_failure(
                "No async task can start: the script's host is unloading it");
        throw exception::runtime_failure("Too many async tasks running (" +
                                         std::to_string(core.limits().max_tasks) + ")");
    }
    return Value::make(Future{std::move(task)});
}

// A run that waits for a task no thread has begun yet runs it itself, on its
// own thread (Core::claim_task): the wait then costs the task's work and no
// wait for the system to run a thread, however busy the machine. Not inside
// a task it runs so (a chain of them would stack their evaluations on one
// thread), nor from deep inside its own evaluation: the task's evaluation
// adds to the thread's native stack what it would take on a thread of its
// own, so that the two together stay within about one evaluation's bound.
constinit thread_local int t_claimed = 0;

bool may_claim(const Interp& in) {
    return t_claimed == 0 && in.eval_depth <= kMaxEvalDepth / 8 && in.depth <= kMaxCallDepth / 8;
}

void run_claimed(Interp& in, Core::ClaimedTask& task, TaskWaits& waits) {
    // The task's work on this thread is its own, not the waiting run's.
    in.settle_turn(TimeBudget::Meanwhile::Works);
    // Its beginning (the host's entry into a task) is no more the run's on
    // the guard than a thread's beginning is.
    const std::chrono::nanoseconds before =
        in.time.bounded() ? in.time.last_reading() : std::chrono::nanoseconds(0);
    {
        struct Claimed {
            Claimed() { ++t_claimed; }
            ~Claimed() { --t_claimed; }
        } claimed;
        in.core.run_claimed(task);
    }
    in.resume_turn(TimeBudget::Meanwhile::Works, waits.counted_on_waiter);
    if (in.time.bounded())
        if (std::optional<std::chrono::nanoseconds> began = waits.begin.began_at())
            in.time.exclude_from_clock(before, *began);
}

// How long a wait for a task lasts between looks at the waiting run's bounds.
constexpr std::chrono::milliseconds kWaitSlice{20};

// Waits for a task without holding the engine, so that the task can run;
// gives up when the waiting run is out of time or its engine closes. The
// bounds are looked at with the engine held again, after every wait, the
// last one too (the wait is the run's time on the clock, not its work): a
// thread that has let go of its engine's turn allocates nothing, so that
// only one thread at a time counts what the engine holds (EngineTurn).
// A task that would wait for itself, directly or through the tasks it waits
// for, would wait for ever: its engine is stopped instead, as by a bound.
void wait_for(Interp& in, const Future& f) {
    if (f.task == nullptr)
        throw exception::runtime_failure("The future has no task");
    struct Waiting {
        TaskWaits* self;
        ~Waiting() {
            if (self != nullptr)
                self->waits_for = nullptr;
        }
    } waiting{nullptr};
    TaskWaits& waits = f.task->waits;
    if (in.task != nullptr) {
        for (const TaskWaits* t = &waits; t != nullptr; t = t->waits_for)
            if (t == in.task)
                in.over_budget(nullptr, "Wait that would never end (a task waiting for itself)");
        in.task->waits_for = &waits;
        waiting.self = in.task;
    }
    bool begun = false;
    for (;;) {
        bool ready = false;
        if (!begun && may_claim(in))
            if (std::optional<Core::ClaimedTask> task = in.core.claim_task(&waits)) {
                // Run here to its end: its result is ready, and the turn
                // was never let go (the tasks the run started meanwhile
                // are still its own to run as it waits for them).
                run_claimed(in, *task, waits);
                in.poll(nullptr, true); // as its turn's resuming read the clock
                in.set_next_check();
                return;
            }
        in.settle_turn();
        // The tasks held back go to their threads (the one waited for among
        // them): the run looks at its engine's stop after the wait.
        in.core.hand_over_held_in_run();
        {
            EvalLock::Release release(in.core.eval_lock());
            // On a thread of the pool: blocked, so that the pool makes a
            // thread for the tasks in its queue once all of its are.
            TaskPool::Blocked blocked;
            TaskBegin* begin = !begun ? &waits.begin : nullptr;
            std::optional<std::chrono::nanoseconds> began;
            if (begin != nullptr) {
                // Ready but not running: the stretch from the task's making
                // to its thread's beginning is the machine's, never the
                // script's work, and is taken off the run's guard (a task
                // that has begun, whatever it waits for, is counted).
                began = begin->wait_begun(kWaitSlice);
                begun = began.has_value();
                if (in.time.bounded())
                    in.time.exclude_from_clock(begin->made_at(),
                                               began ? *began : in.time.clock_reading());
            }
            if (begun)
                ready = f.task->wait_ready(kWaitSlice);
        }
        in.resume_turn();
        in.poll(nullptr);
        in.set_next_check();
        if (ready)
            return;
    }
}

} // namespace

void add_async(Tables& t) {
    t.add_type("future", TypeEntry{&typeid(Future), ops_of<Future>(), nullptr});
    t.add_function("async", native(1, start_task, {param<FunctionHandle>()}));
    t.add_function("get", native(1,
                                 [](Interp& in, std::span<Value> a) -> Value {
                                     const Future& f = a[0].as<Future>();
                                     wait_for(in, f);
                                     return f.task->result();
                                 },
                                 {param<Future>()}));
    t.add_function("wait", native(1,
                                  [](Interp& in, std::span<Value> a) -> Value {
                                      wait_for(in, a[0].as<Future>());
                                      return Value::void_value();
                                  },
                                  {param<Future>()}));
    t.add_function("valid", fun([](const Future& f) { return f.task != nullptr; }));
}

} // namespace chai::stdlib
