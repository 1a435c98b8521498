// The engine's own: included only inside chai/ and by the engine's own checks.
// The threads every engine's async tasks run on: one pool for all the
// engines made behind one gate (the process's engines: a host sets one
// gate, or none), made with the first of them and ended with the last.
//
// The pool holds at most bound() threads. A task is handed to a thread that
// waits for one, or a thread is made for it while the pool has fewer; else
// it waits in the pool's queue for the next thread that finishes its task
// (a run that waits for it runs it itself meanwhile, Core::claim_task).
// Only while every thread of the pool is blocked in a wait for another task
// does the pool make a thread past its bound, one at a time, so that a task
// waiting for one that no thread has begun always ends.
//
// A thread that waits for a task gives back its values' pool (BoxPool.h)
// after kIdleValues, and ends after kIdleEnd without a task. Ended threads
// are joined by the next start or host run on a thread that is not the
// pool's, or by the pool's end. Behind a gate (TaskGate.h) every thread
// passes it as a task's thread did: it enters as it begins, waits there at
// its end, and is let go (joined, or left) only by the pool or the engine.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace chai {

class TaskGate;

class TaskPool {
public:
    // Threads a pool has at most (past it only while all of them wait for
    // other tasks): four per processor, at least 8, at most 64.
    static std::size_t bound();
    static constexpr std::chrono::milliseconds kIdleValues{100};
    static constexpr std::chrono::milliseconds kIdleEnd{1000};

    // The pool of the engines behind `gate` (null: none), made when none
    // has it.
    static std::shared_ptr<TaskPool> of_gate(TaskGate* gate);

    explicit TaskPool(TaskGate* gate);
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    struct Worker;
    enum class Handed {
        ToWaiting, // to a thread that waited for a task
        ToNew,     // to a thread made for it
        Queued,    // to the pool's queue: every thread is busy
        Refused,   // the gate makes no thread (its host is going)
        NotEntered // made, but the gate stopped waiting for it to begin:
                   // the job will never run
    };
    // Runs `job` on one of the pool's threads; `tag` names it for
    // withdraw(). Throws std::system_error when no thread can be made and
    // none is busy to take it later.
    Handed submit(const void* tag, std::function<void()> job);
    // The worker's job is about to end (its task ended): the next job is
    // queued for it rather than a thread made for it.
    void finishing(Worker* worker);
    // The job named `tag` has nothing left to do (a waiter took its task):
    // out of the queue, or its thread about to be free.
    void withdraw(const void* tag);
    // An engine of the pool was made, or closed: once the last one made is
    // closed (one that is kept, its task stuck at an unload, as well), the
    // pool's threads end and are let go through the gate (left where they
    // are when stuck); a later engine makes new ones.
    void engine_made();
    void engine_closed();
    // The calling thread's worker, if it is one of a pool's.
    static Worker* current();
    // Joins the threads that have ended, where the calling thread may
    // (behind a gate, not from the pool's own threads).
    void reap();
    // Has the worker end once its task is done, and lets it go through the
    // gate (or joins it): false when the gate left it stuck in its task.
    bool retire(Worker* worker);
    // While one lives on a pool's thread, the thread is blocked in a wait
    // for another task: once all of them are, the pool makes one more for
    // the tasks in its queue.
    class Blocked {
    public:
        Blocked();
        ~Blocked();
        Blocked(const Blocked&) = delete;
        Blocked& operator=(const Blocked&) = delete;

    private:
        Worker* m_worker;
    };

    // On a pool's thread: the processor time it spent since its last task
    // ended (or since it began): handing the task over, waking, waiting, the
    // pool's bookkeeping, most of it in the system's kernel and outside any
    // engine's turn; zero on other threads. mark_task_end() starts the next
    // stretch. No more than the clock's time the thread was awake in the
    // stretch (not waiting for a task) is given at once (charge_outside).
    static std::chrono::nanoseconds time_outside_tasks();
    static void mark_task_end();

    // What a stretch outside the tasks is charged: what the thread's
    // readings tell of it (`read`) and what earlier stretches left
    // (`carried`), no more than the clock's time the thread was awake in it
    // (`awake`): the rest is carried on to its next stretch. Where the
    // thread's time is read in coarse steps (Windows' GetThreadTimes, as
    // under Wine: 10 ms), a stretch of some microseconds reads a whole step
    // now and then, which would be charged at once to one task's starter.
    struct OutsideCharge {
        std::chrono::nanoseconds charged{0};
        std::chrono::nanoseconds carried{0};
    };
    static OutsideCharge charge_outside(std::chrono::nanoseconds read,
                                        std::chrono::nanoseconds awake,
                                        std::chrono::nanoseconds carried);

    // For the checks: the pool's threads now (ended ones not yet joined
    // included).
    std::size_t threads() const;

private:
    struct Shared;
    struct Queued;
    // Makes a worker handed `job` (pool's lock held).
    Handed make_worker(std::unique_lock<std::mutex>& lock, Queued job);
    void mark_finishing(Worker* worker);
    // Lets go of a worker taken out of the pool (lock not held).
    bool finish(const std::shared_ptr<Worker>& w);
    // The ended workers, taken out of the pool to be let go (lock held).
    std::vector<std::shared_ptr<Worker>> take_ended();
    // Ends every thread of the pool and lets it go.
    void shut_down();
    static void main(std::shared_ptr<Shared> shared, std::shared_ptr<Worker> w);

    TaskGate* const m_gate;
    std::shared_ptr<Shared> m_shared;
};

} // namespace chai
