#include "chai/EvalLock.h"

#include "chai/HeapCount.h"

#include <algorithm>
#include <utility>

namespace chai {

void EvalLock::pass_given_up() {
    for (auto it = std::find(m_given_up.begin(), m_given_up.end(), m_serving);
         it != m_given_up.end(); it = std::find(m_given_up.begin(), m_given_up.end(), m_serving)) {
        m_given_up.erase(it);
        ++m_serving;
    }
}

void EvalLock::serve(int levels) {
    ++m_serving;
    pass_given_up();
    m_owner = std::this_thread::get_id();
    m_levels = levels;
    // The next in line waits for m_levels to drop to 0: it is woken then.
}

void EvalLock::take(std::unique_lock<std::mutex>& lk, int levels) {
    std::uint64_t ticket = m_next_ticket++;
    lane(ticket).wait(lk, [&] { return m_levels == 0 && m_serving == ticket; });
    serve(levels);
}

bool EvalLock::nested() {
    // Only the holder is the owner, and only it changes its levels above the
    // first: no other thread looks at them but for whether they are 0.
    if (m_owner.load(std::memory_order_relaxed) != std::this_thread::get_id())
        return false;
    m_levels.fetch_add(1, std::memory_order_relaxed);
    return true;
}

bool EvalLock::lock_until(const RunClock& clock, std::chrono::nanoseconds until) {
    if (nested())
        return true;
    std::unique_lock lk(m_mutex);
    const std::uint64_t ticket = m_next_ticket++;
    const auto ready = [&] { return m_levels == 0 && m_serving == ticket; };
    while (!ready()) {
        const std::chrono::nanoseconds left = until - clock.now();
        if (left <= std::chrono::nanoseconds(0)) {
            // Out of line: the ticket is passed over when its turn comes,
            // or now when it has come while the lock is held.
            if (m_serving == ticket) {
                ++m_serving;
                pass_given_up();
                wake_next();
            } else {
                m_given_up.push_back(ticket);
            }
            return false;
        }
        lane(ticket).wait_for(lk, std::min<std::chrono::nanoseconds>(left, kWaitSlice));
    }
    serve(1);
    return true;
}

void EvalLock::lock() {
    if (nested())
        return;
    std::unique_lock lk(m_mutex);
    take(lk, 1);
}

bool EvalLock::try_lock() {
    if (nested())
        return true;
    std::unique_lock lk(m_mutex);
    if (m_levels > 0 || m_next_ticket != m_serving)
        return false;
    take(lk, 1);
    return true;
}

bool EvalLock::turn_ended() {
    m_owner = std::thread::id();
    wake_next();
    return std::exchange(m_stopped, false);
}

void EvalLock::end_stopped_turn(bool stopped) {
    if (stopped)
        detail::stopped_turn_ended();
}

bool EvalLock::holds_here(int levels) {
    return m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id() &&
           (levels == 0 || m_levels == levels);
}

bool EvalLock::held_here() {
    return holds_here(0);
}

void EvalLock::unlock() {
    // A level above the first: the turn goes on (nested()).
    if (m_levels.load(std::memory_order_relaxed) > 1 &&
        m_owner.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
        m_levels.fetch_sub(1, std::memory_order_relaxed);
        return;
    }
    // Only the holder sets it: seen set, the calling thread may hold the lock.
    if (m_end_due.load(std::memory_order_relaxed) && holds_here(1))
        run_due();
    bool stopped = false;
    {
        std::lock_guard lk(m_mutex);
        if (--m_levels == 0)
            stopped = turn_ended();
    }
    end_stopped_turn(stopped);
}

int EvalLock::release_all() {
    if (m_end_due.load(std::memory_order_relaxed) && holds_here(0))
        run_due();
    // What the thread's pooled blocks hold is counted before another thread
    // may count on the engine's count.
    detail::settle_pool_blocks();
    int levels = 0;
    bool stopped = false;
    {
        std::lock_guard lk(m_mutex);
        if (m_levels == 0 || m_owner != std::this_thread::get_id())
            return 0;
        levels = m_levels;
        m_levels = 0;
        stopped = turn_ended();
    }
    end_stopped_turn(stopped);
    return levels;
}

void EvalLock::note_stopped() {
    std::lock_guard lk(m_mutex);
    if (m_levels == 0 || m_owner != std::this_thread::get_id() || m_stopped)
        return;
    // Counted before a stop waiting in line can see it, so that a give-back
    // asked for once the stop has returned waits for this turn's freeing.
    detail::stopped_turn_began();
    m_stopped = true;
    // The next in line may be a stop waiting for the steps alone.
    wake_next();
}

void EvalLock::wait_for_steps() {
    std::unique_lock lk(m_mutex);
    if (m_levels > 0 && m_owner == std::this_thread::get_id())
        return;
    const std::uint64_t ticket = m_next_ticket++;
    lane(ticket).wait(lk, [&] { return m_serving == ticket && (m_levels == 0 || m_stopped); });
    // Its turn, taken and let go at once; or, behind a stopped turn, its
    // place given up: the next in line is served after that turn.
    ++m_serving;
    pass_given_up();
    wake_next();
}

void EvalLock::reacquire(int levels) {
    if (levels == 0)
        return;
    std::unique_lock lk(m_mutex);
    take(lk, levels);
}

bool EvalLock::has_waiters() {
    // A hint: a waiter that took its ticket just now is seen at the next look.
    return m_next_ticket.load(std::memory_order_relaxed) !=
           m_serving.load(std::memory_order_relaxed);
}

bool EvalLock::yield() {
    // Nobody waiting: keep going.
    if (!has_waiters())
        return false;
    reacquire(release_all());
    return true;
}

} // namespace chai
