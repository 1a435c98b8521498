// The thread layer's reader/writer locks (ThreadLayer.h), in the lock's own
// word as its mutexes are: no record, nothing to free (the C++ runtime
// never destroys a std::shared_mutex made from the static initialiser). The
// initialiser (-1) is made the empty word (0) at the first use; then the
// low 32 bits count the readers, or name the writer's thread when the
// writer bit is set, and a flag tells that waiters are parked (Layer.h).
// Readers go first: a thread may take a read hold again while a writer
// waits. An unlock lets go of the writer's hold when the writer bit is set
// (no reader holds it then), else of one reader's.
#include "platform/win32/threads/Layer.h"

#include <errno.h>
#include <pthread.h>

#include <cstdint>

using namespace threads::detail;

namespace {

constexpr intptr_t kInit = -1;
constexpr std::uint64_t kWriter = 1ULL << 62;
constexpr std::uint64_t kWaiters = 1ULL << 61;
constexpr std::uint64_t kLow = 0xFFFFFFFFULL;

std::uint64_t Load(pthread_rwlock_t* l) {
    intptr_t v = __atomic_load_n(l, __ATOMIC_ACQUIRE);
    if (v == kInit) {
        __atomic_compare_exchange_n(l, &v, 0, false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
        v = __atomic_load_n(l, __ATOMIC_ACQUIRE);
    }
    return static_cast<std::uint64_t>(v);
}

bool Swap(pthread_rwlock_t* l, std::uint64_t expected, std::uint64_t value) {
    auto e = static_cast<intptr_t>(expected);
    return __atomic_compare_exchange_n(l, &e, static_cast<intptr_t>(value), false, __ATOMIC_ACQ_REL,
                                       __ATOMIC_ACQUIRE);
}

// Whether a hold of the kind asked can be taken from the word v.
bool Free(std::uint64_t v, bool write) {
    return write ? (v & ~kWaiters) == 0 : (v & kWriter) == 0 && (v & kLow) < kLow;
}

// Takes a read or write hold: waits (until abstime, if given) unless
// tryOnly.
int Take(pthread_rwlock_t* l, bool write, const timespec* abstime, bool tryOnly) {
    const DWORD me = GetCurrentThreadId();
    for (;;) {
        const std::uint64_t v = Load(l);
        if (Free(v, write)) {
            if (Swap(l, v, write ? (v & kWaiters) | kWriter | me : v + 1))
                return 0;
            continue;
        }
        if ((v & kWriter) && (v & kLow) == me)
            return EDEADLK;
        if (tryOnly)
            return EBUSY;
        AcquireSRWLockExclusive(&g_park);
        int result = 0;
        const std::uint64_t now = Load(l);
        if (!Free(now, write) && ((now & kWaiters) || Swap(l, now, now | kWaiters))) {
            const DWORD ms = abstime ? MillisecondsUntil(abstime) : INFINITE;
            if (ms == 0)
                result = ETIMEDOUT;
            else
                SleepConditionVariableSRW(&g_parked, &g_park, ms, 0);
        }
        ReleaseSRWLockExclusive(&g_park);
        if (result)
            return result;
    }
}

} // namespace

extern "C" {

int pthread_rwlockattr_init(pthread_rwlockattr_t* a) {
    *a = 0;
    return 0;
}
int pthread_rwlockattr_destroy(pthread_rwlockattr_t*) {
    return 0;
}

int pthread_rwlock_init(pthread_rwlock_t* l, const pthread_rwlockattr_t*) {
    *l = 0;
    return 0;
}

int pthread_rwlock_destroy(pthread_rwlock_t* l) {
    return (Load(l) & ~kWaiters) != 0 ? EBUSY : 0;
}

int pthread_rwlock_rdlock(pthread_rwlock_t* l) {
    return Take(l, false, nullptr, false);
}
int pthread_rwlock_tryrdlock(pthread_rwlock_t* l) {
    return Take(l, false, nullptr, true);
}
int pthread_rwlock_timedrdlock(pthread_rwlock_t* l, const struct timespec* abstime) {
    return Take(l, false, abstime, false);
}
int pthread_rwlock_wrlock(pthread_rwlock_t* l) {
    return Take(l, true, nullptr, false);
}
int pthread_rwlock_trywrlock(pthread_rwlock_t* l) {
    return Take(l, true, nullptr, true);
}
int pthread_rwlock_timedwrlock(pthread_rwlock_t* l, const struct timespec* abstime) {
    return Take(l, true, abstime, false);
}

int pthread_rwlock_unlock(pthread_rwlock_t* l) {
    for (;;) {
        const std::uint64_t v = Load(l);
        if (v & kWriter) {
            if ((v & kLow) != GetCurrentThreadId())
                return EPERM;
            if (!Swap(l, v, 0))
                continue;
        } else {
            if ((v & kLow) == 0)
                return EPERM;
            // The last reader clears the flag of waiters and wakes them.
            const bool last = (v & kLow) == 1;
            if (!Swap(l, v, last ? 0 : v - 1))
                continue;
            if (!last)
                return 0;
        }
        if (v & kWaiters)
            WakeParked();
        return 0;
    }
}

} // extern "C"
