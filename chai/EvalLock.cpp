#include "chai/EvalLock.h"

#include "chai/HeapCount.h"

namespace chai {

void EvalLock::take(std::unique_lock<std::mutex>& lk, int levels) {
    std::uint64_t ticket = m_next_ticket++;
    m_turn.wait(lk, [&] { return m_levels == 0 && m_serving == ticket; });
    ++m_serving;
    m_owner = std::this_thread::get_id();
    m_levels = levels;
    // The next in line waits for m_levels to drop to 0.
    m_turn.notify_all();
}

void EvalLock::lock() {
    std::unique_lock lk(m_mutex);
    if (m_levels > 0 && m_owner == std::this_thread::get_id()) {
        ++m_levels;
        return;
    }
    take(lk, 1);
}

bool EvalLock::try_lock() {
    std::unique_lock lk(m_mutex);
    if (m_levels > 0 && m_owner == std::this_thread::get_id()) {
        ++m_levels;
        return true;
    }
    if (m_levels > 0 || m_next_ticket != m_serving)
        return false;
    take(lk, 1);
    return true;
}

void EvalLock::unlock() {
    std::lock_guard lk(m_mutex);
    if (--m_levels == 0) {
        m_owner = std::thread::id();
        m_turn.notify_all();
    }
}

int EvalLock::release_all() {
    // What the thread's pooled blocks hold is counted before another thread
    // may count on the engine's count.
    detail::settle_pool_blocks();
    std::lock_guard lk(m_mutex);
    if (m_levels == 0 || m_owner != std::this_thread::get_id())
        return 0;
    int levels = m_levels;
    m_levels = 0;
    m_owner = std::thread::id();
    m_turn.notify_all();
    return levels;
}

void EvalLock::reacquire(int levels) {
    if (levels == 0)
        return;
    std::unique_lock lk(m_mutex);
    take(lk, levels);
}

void EvalLock::yield() {
    {
        std::lock_guard lk(m_mutex);
        // Nobody waiting: keep going.
        if (m_next_ticket == m_serving)
            return;
    }
    reacquire(release_all());
}

} // namespace chai
