// The engine's own: included only inside chai/ and by the engine's own checks.
// Script code of one engine runs on one thread at a time: values (vectors,
// maps, objects) are shared between an engine's threads without locks of
// their own, so the threads take turns. The lock is fair (first come, first
// served), may be taken again by the thread holding it, and can be let go
// while a thread waits for something else (an async task's result).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace chai {

class EvalLock {
public:
    void lock();
    // Takes the lock only when that needs no wait: nobody holds it or waits
    // for it, or the calling thread holds it already. False: not taken.
    bool try_lock();
    void unlock();
    // Lets go of every level the calling thread holds; returns how many.
    int release_all();
    // Takes the lock again with the levels release_all gave back.
    void reacquire(int levels);
    // Lets waiting threads have a turn.
    void yield();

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
    std::mutex m_mutex;
    std::condition_variable m_turn;
    std::thread::id m_owner;
    int m_levels = 0;
    std::uint64_t m_next_ticket = 0;
    std::uint64_t m_serving = 0;
};

} // namespace chai
