// async(): runs a function on a thread of the process's task pool and returns
// a future.
// Tasks take turns with the other threads of their engine (EvalLock), have
// the engine's limits as any run, and end when the engine is destroyed.
#include "chai/Interpreter.h"
#include "chai/Native.h"
#include "chai/TaskPool.h"
#include "chai/stdlib/Library.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>

namespace chai::stdlib {

namespace {

struct Future {
    std::shared_future<Value> f;
    // The task's place in the waits among the engine's tasks.
    std::shared_ptr<TaskWaits> task;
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
    const RunShareRef share = *in.share;
    std::optional<std::chrono::nanoseconds> clock_left;
    if (in.time.bounded())
        clock_left = in.time.clock_left_at_last_reading(); // as poll() read it
    // Where the task was started: the place of an error of the task that
    // has none of its own (its time found spent as it ends).
    auto [start_file, start_pos] = in.call_place();
    auto promise = std::make_shared<std::promise<Value>>();
    auto waits = std::make_shared<TaskWaits>();
    Future future{promise->get_future().share(), waits};
    // The task's making and beginning, read on the run's clock when it has
    // a guard.
    const RunClock* clock = nullptr;
    if (in.time.bounded())
        clock = in.limits.clock != nullptr ? in.limits.clock : &steady_run_clock();
    // The threads' processor times are read from the system (not a host's
    // own clock, whose times the host drives).
    const bool real_times = in.time.bounded() && clock == &steady_run_clock();
    Value f = a[0];
    const Core::TaskStart started = core.start_task(
        share,
        [&core, f, promise, waits, share, clock_left, real_times, file = std::move(start_file),
         pos = start_pos](bool on_waiter) mutable {
            // The engine joins its tasks before it goes: the reference stays valid.
            EvalLock::Hold hold(core.eval_lock());
            // What the task holds is the engine's, under the engine's one
            // bound; while it works, the task's own, not what the engine
            // keeps between runs.
            EngineTurn turn(core, EngineTurn::Task);
            // On a task thread the task's stack is its own; on the thread of
            // a run that waits for it, it is that run's (the task's call
            // leaves it as it found it).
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
            Interp worker(core, core.stack());
            // What its thread spent outside the tasks' turns since its last
            // task (the hand-over's wake-up and wait, in the kernel mostly)
            // is this task's start's cost: counted on its starter's share,
            // as work, where the processor times are the threads' own.
            if (!on_waiter && real_times)
                share->work_ns.fetch_add(TaskPool::time_outside_tasks().count(),
                                         std::memory_order_relaxed);
            // Run by its waiter, the task's turn is its waiter's: it starts
            // as its beginning was marked, with no wait between.
            worker.start_run(share, clock_left, std::nullopt,
                             on_waiter && clock_left ? waits->begin.began_at() : std::nullopt);
            worker.task = waits.get();
            // Run by its waiter, which has just looked at the bounds and the
            // engine's stop: its first look comes after its first steps, as
            // any look after the first.
            if (on_waiter)
                worker.set_next_check();
            MemoryScope memory(&worker.memory);
            // A task past a bound stops its engine: every other run and task
            // ends at its next step, and the host's next run reports the stop.
            const auto stop = [&](const exception::budget_error& e) {
                const exception::budget_error placed =
                    e.filename.empty() ? exception::budget_error(e.reason, file, pos) : e;
                if (share->stops == core.stops())
                    core.stop(placed, false);
                promise->set_exception(std::make_exception_ptr(placed));
            };
            bool ended = false;
            try {
                // Stopped before the task had its first turn: nothing of it
                // runs (a host function given as the task is called at once).
                worker.poll_stop(nullptr);
                Value fn = std::move(f);
                Value result = adopt(worker.call_value(fn, {}, nullptr));
                worker.end_run("");
                ended = true;
                promise->set_value(std::move(result));
            } catch (const std::bad_alloc&) {
                stop(exception::budget_error("Out of memory", "", FilePosition{}));
            } catch (const exception::budget_error& e) {
                stop(e);
            } catch (...) {
                promise->set_exception(std::current_exception());
            }
            // Run by its waiter where the thread's time is read in coarse
            // steps: all its work counted, and told to the waiter, which
            // leaves it out of its own unread (TimeBudget::resume).
            if (on_waiter && worker.time.coarse()) {
                // At the reading its end took, when it ended well.
                worker.settle_turn(TimeBudget::Meanwhile::Waits, ended);
                waits->counted_on_waiter = worker.time.counted();
                // Counted: what is left (letting go of its result) is its
                // waiter's thread's work, read with that run's next reading.
                worker.leave_share();
            }
            // The result may be the last reference to script values: let it go
            // while this thread still has the engine's turn.
            promise.reset();
            waits.reset();
            TaskPool::mark_task_end();
        },
        waits.get(),
        // Handed to the pool, or never to run (its waiters get why).
        [promise, begin = &waits->begin, clock](std::exception_ptr failed) {
            if (failed != nullptr)
                promise->set_exception(std::move(failed));
            else
                begin->made(clock);
        },
        // The task's body, which holds `waits`, lives until after the call.
        [begin = &waits->begin, clock] { begin->mark(clock); });
    if (started != Core::TaskStart::Started) {
        // Stopped meanwhile: the stop's error, not the count's.
        in.poll(nullptr);
        if (started == Core::TaskStart::Refused)
            throw exception::runtime_failure(
                "No async task can start: the script's host is unloading it");
        throw exception::runtime_failure("Too many async tasks running (" +
                                         std::to_string(core.limits().max_tasks) + ")");
    }
    return Value::make(std::move(future));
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
    if (!f.f.valid())
        throw exception::runtime_failure("The future has no task");
    struct Waiting {
        TaskWaits* self;
        ~Waiting() {
            if (self != nullptr)
                self->waits_for = nullptr;
        }
    } waiting{nullptr};
    if (in.task != nullptr && f.task) {
        for (const TaskWaits* t = f.task.get(); t != nullptr; t = t->waits_for)
            if (t == in.task)
                in.over_budget(nullptr, "Wait that would never end (a task waiting for itself)");
        in.task->waits_for = f.task.get();
        waiting.self = in.task;
    }
    bool begun = false;
    for (;;) {
        bool ready = false;
        if (!begun && f.task && may_claim(in))
            if (std::optional<Core::ClaimedTask> task = in.core.claim_task(f.task.get())) {
                // Run here to its end: its result is ready, and the turn
                // was never let go (the tasks the run started meanwhile
                // are still its own to run as it waits for them).
                run_claimed(in, *task, *f.task);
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
            TaskBegin* begin = f.task && !begun ? &f.task->begin : nullptr;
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
                ready = f.f.wait_for(kWaitSlice) == std::future_status::ready;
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
                                     return f.f.get();
                                 },
                                 {param<Future>()}));
    t.add_function("wait", native(1,
                                  [](Interp& in, std::span<Value> a) -> Value {
                                      wait_for(in, a[0].as<Future>());
                                      return Value::void_value();
                                  },
                                  {param<Future>()}));
    t.add_function("valid", fun([](const Future& f) { return f.f.valid(); }));
}

} // namespace chai::stdlib
