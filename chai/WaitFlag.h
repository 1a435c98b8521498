// The engine's own: included only inside chai/ and by the engine's own checks.
// A flag raised once, that threads may wait for. Raising it and looking at
// it take no lock, and the raise wakes nobody unless a thread waits: a
// task's beginning and its result, raised once a task and waited for only
// now and then (a run that waits for its task mostly runs it itself).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace chai {

class WaitFlag {
public:
    // What was written before the raise is seen by a thread that sees the
    // flag raised.
    void raise() {
        // Either a waiter sees the flag raised before it sleeps, or the
        // raise sees the waiter and wakes it (both sequentially
        // consistent).
        m_raised.store(true);
        if (m_waiters.load() > 0) {
            std::lock_guard lock(m_mutex);
            m_changed.notify_all();
        }
    }
    bool raised() const { return m_raised.load(std::memory_order_acquire); }
    // Waits until the flag is raised, `limit` at most: whether it is.
    bool wait(std::chrono::nanoseconds limit) {
        if (raised())
            return true;
        std::unique_lock lock(m_mutex);
        m_waiters.fetch_add(1);
        const bool raised = m_changed.wait_for(lock, limit, [&] { return m_raised.load(); });
        m_waiters.fetch_sub(1);
        return raised;
    }

private:
    std::atomic<bool> m_raised{false};
    std::atomic<int> m_waiters{0};
    std::mutex m_mutex;
    std::condition_variable m_changed;
};

} // namespace chai
