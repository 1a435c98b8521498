// The engine's own: included only inside chai/ and by the engine's own checks.
// Script code of one engine runs on one thread at a time: values (vectors,
// maps, objects) are shared between an engine's threads without locks of
// their own, so the threads take turns. The lock is fair (first come, first
// served), may be taken again by the thread holding it, and can be let go
// while a thread waits for something else (an async task's result).
#pragma once

#include "chai/RunClock.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace chai {

class EvalLock {
public:
    void lock();
    // Takes the lock only when that needs no wait: nobody holds it or waits
    // for it, or the calling thread holds it already. False: not taken.
    bool try_lock();
    // Waits for the lock in its turn until `clock` reads `until` at most
    // (looking at the clock at least every kWaitSlice); false: not taken,
    // and the place in line given up.
    bool lock_until(const RunClock& clock, std::chrono::nanoseconds until);
    static constexpr std::chrono::milliseconds kWaitSlice{2};
    void unlock();
    // Lets go of every level the calling thread holds; returns how many.
    int release_all();
    // Takes the lock again with the levels release_all gave back.
    void reacquire(int levels);
    // The holder's run saw its engine's stop: it runs no step any more in
    // this turn, only lets go of what it held (its values' freeing, however
    // large they are) before it lets go of the lock. Noted until the turn
    // ends, and counted as a stopped turn meanwhile
    // (detail::stopped_turn_began, HeapCount.h).
    void note_stopped();
    // Waits in line as lock() does, and returns once every turn before the
    // caller's has ended, or once the turn before it is a stopped one
    // (note_stopped), whose freeing it does not wait for: the caller's
    // place goes to the next in line. Every turn taken after the call looks
    // at the engine's stop before its first step, so that once it returns
    // no step of a run stopped before it runs. At once when the calling
    // thread holds the lock.
    void wait_for_steps();
    // Other threads wait for the lock (a hint: one that has just come to
    // wait may be seen at the next look only).
    bool has_waiters();
    // The calling thread holds the lock (at one level only: its turn ends
    // when it lets go of it once).
    bool held_here();
    bool held_once_here() { return holds_here(1); }

    // Work the holder leaves for its turn's end: once due_at_turn_end() was
    // called in a turn, `fn(ctx)` runs on the holder's thread, the turn still
    // held, as the turn is about to end (its last level let go, by unlock or
    // release_all), or earlier at run_due(). The engine hands the tasks a
    // turn started to its threads so: they could not take the turn before.
    // Set once, before the lock is used; `fn` must not throw.
    void on_turn_end(void (*fn)(void*), void* ctx) {
        m_end_fn = fn;
        m_end_ctx = ctx;
    }
    // By the holder.
    void due_at_turn_end() { m_end_due.store(true, std::memory_order_relaxed); }
    // By the holder, once what was due is done otherwise.
    void nothing_due() { m_end_due.store(false, std::memory_order_relaxed); }
    // By the holder: the turn's end work, now, if any is due.
    void run_due() noexcept {
        if (m_end_due.load(std::memory_order_relaxed)) {
            m_end_due.store(false, std::memory_order_relaxed);
            m_end_fn(m_end_ctx);
        }
    }
    // Lets waiting threads have a turn; true when one had it.
    bool yield();

    struct Hold {
        EvalLock& l;
        explicit Hold(EvalLock& x) : l(x) { l.lock(); }
        ~Hold() { l.unlock(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };
    // Holds the lock for its lifetime when try_lock takes it (`held`).
    struct TryHold {
        EvalLock& l;
        bool held;
        explicit TryHold(EvalLock& x) : l(x), held(x.try_lock()) {}
        ~TryHold() {
            if (held)
                l.unlock();
        }
        TryHold(const TryHold&) = delete;
        TryHold& operator=(const TryHold&) = delete;
    };
    // Lets go for the lifetime of the object (while blocking on another thread).
    struct Release {
        EvalLock& l;
        int levels;
        explicit Release(EvalLock& x) : l(x), levels(x.release_all()) {}
        ~Release() { l.reacquire(levels); }
        Release(const Release&) = delete;
        Release& operator=(const Release&) = delete;
    };

private:
    void take(std::unique_lock<std::mutex>& lk, int levels);
    // Takes the turn of ticket m_serving, and moves the line on.
    void serve(int levels);
    // Moves m_serving past the tickets given up (it is never one of them).
    void pass_given_up();
    // Tickets given up while waiting, not yet passed in line.
    std::vector<std::uint64_t> m_given_up;
    std::mutex m_mutex;
    // A waiter sleeps in its ticket's lane, so that letting the lock go
    // wakes the next in line alone, not every waiter (a run and its eight
    // tasks hand the turn over some tens of times a run; each woken thread
    // costs a wake-up and a wait, under Wine calls to the system). Lanes
    // are shared only by tickets kLanes apart.
    static constexpr std::size_t kLanes = 16;
    std::condition_variable m_lanes[kLanes];
    std::condition_variable& lane(std::uint64_t ticket) { return m_lanes[ticket % kLanes]; }
    // Wakes the waiters of the ticket served next (lock held), if any
    // thread has a ticket to wait with.
    void wake_next() {
        if (m_next_ticket.load(std::memory_order_relaxed) != m_serving)
            lane(m_serving).notify_all();
    }
    // Written under m_mutex; read without it where a hint serves or where
    // the reading thread asks about itself: only a thread sets itself as
    // the owner, and it sets the owner back as its turn ends, so that a
    // thread reads itself there only while it holds the lock (and then
    // reads its own m_levels). The holder takes and lets go of the levels
    // above its first without m_mutex (nested(), unlock()): the others only
    // wait for them to come to 0, which is done under it.
    std::atomic<std::thread::id> m_owner;
    std::atomic<int> m_levels{0};
    std::atomic<std::uint64_t> m_next_ticket{0};
    std::atomic<std::uint64_t> m_serving{0};
    // The holder noted its stop (note_stopped) in this turn.
    bool m_stopped = false;
    // The turn's end work (on_turn_end): set and cleared by the holder only.
    std::atomic<bool> m_end_due{false};
    void (*m_end_fn)(void*) = nullptr;
    void* m_end_ctx = nullptr;
    // The calling thread holds the lock at `levels` levels exactly (any
    // level when zero).
    bool holds_here(int levels);
    // Takes one more level when the calling thread holds the lock.
    bool nested();
    // The turn ends (m_levels is 0): a stopped one is counted off once
    // m_mutex is let go (end_stopped_turn).
    [[nodiscard]] bool turn_ended();
    static void end_stopped_turn(bool stopped);
};

} // namespace chai
