// The engine's own. A reader/writer lock that holds no kernel object: on
// Windows a slim reader/writer lock (SRWLOCK), which is one pointer, needs
// no destruction and takes no handle or heap, where the C++ runtime's
// std::shared_mutex (winpthreads' rwlock) keeps a condition variable and two
// semaphores for good once it has been locked, a leak each time an engine
// goes. Elsewhere std::shared_mutex, which is clean there. Either works with
// std::shared_lock, std::unique_lock and std::lock_guard; neither is
// recursive.
#pragma once

// std::shared_lock, for either.
#include <shared_mutex>

#if defined(_WIN32)

// As <windows.h> declares them (an SRWLOCK is a struct of one pointer), so
// that this header need not include it.
struct _RTL_SRWLOCK;
extern "C" {
__declspec(dllimport) void __stdcall AcquireSRWLockExclusive(_RTL_SRWLOCK* lock);
__declspec(dllimport) void __stdcall ReleaseSRWLockExclusive(_RTL_SRWLOCK* lock);
__declspec(dllimport) void __stdcall AcquireSRWLockShared(_RTL_SRWLOCK* lock);
__declspec(dllimport) void __stdcall ReleaseSRWLockShared(_RTL_SRWLOCK* lock);
__declspec(dllimport) unsigned char __stdcall TryAcquireSRWLockExclusive(_RTL_SRWLOCK* lock);
__declspec(dllimport) unsigned char __stdcall TryAcquireSRWLockShared(_RTL_SRWLOCK* lock);
}

namespace chai {

class SharedMutex {
public:
    SharedMutex() = default;
    SharedMutex(const SharedMutex&) = delete;
    SharedMutex& operator=(const SharedMutex&) = delete;

    void lock() { AcquireSRWLockExclusive(srw()); }
    bool try_lock() { return TryAcquireSRWLockExclusive(srw()) != 0; }
    void unlock() { ReleaseSRWLockExclusive(srw()); }
    void lock_shared() { AcquireSRWLockShared(srw()); }
    bool try_lock_shared() { return TryAcquireSRWLockShared(srw()) != 0; }
    void unlock_shared() { ReleaseSRWLockShared(srw()); }

private:
    _RTL_SRWLOCK* srw() { return reinterpret_cast<_RTL_SRWLOCK*>(&m_state); }
    // SRWLOCK_INIT: all bits clear.
    void* m_state = nullptr;
};

} // namespace chai

#else

namespace chai {
using SharedMutex = std::shared_mutex;
} // namespace chai

#endif
