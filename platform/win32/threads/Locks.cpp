// The thread layer's mutexes, condition variables and once (ThreadLayer.h).
// A normal mutex is a slim lock (SRWLOCK) and a condition variable a
// CONDITION_VARIABLE, each in the object's own word: the static initialiser
// (-1) is turned into the empty lock (0) at the first use. A recursive or
// error-checking mutex (initialisers -3 and -2, its empty states) is a word
// of its own: bit 63 set and bit 62 clear while locked, with the owner's
// thread id, the depth and a flag for parked waiters. A slim lock's word is
// a pointer or a count in the user half of the address space, never
// negative, so the two never meet. A condition's wait on such a mutex
// leaves it free for a hand-over: taken only under the parking lock, which
// the waiter holds until it sleeps, so that no signal given under the mutex
// comes before the waiter sleeps.
#include "platform/win32/threads/Layer.h"

#include <errno.h>
#include <pthread.h>

#include <cstdint>

using namespace threads::detail;

namespace {

static_assert(sizeof(SRWLOCK) == sizeof(pthread_mutex_t));
static_assert(sizeof(CONDITION_VARIABLE) == sizeof(pthread_cond_t));

constexpr intptr_t kNormalInit = -1;
constexpr intptr_t kErrorCheckFree = -2;
constexpr intptr_t kRecursiveFree = -3;

constexpr std::uint64_t kLocked = 1ULL << 63;
constexpr std::uint64_t kFreeMark = 1ULL << 62; // set in the empty states only
constexpr std::uint64_t kRecursive = 1ULL << 61;
constexpr std::uint64_t kWaiters = 1ULL << 60;
// Free, left by a condition's wait: bits 63 and 62, the kind, and this.
constexpr std::uint64_t kHandOver = 0x10;
constexpr int kDepthShift = 32;
constexpr std::uint64_t kDepthOne = 1ULL << kDepthShift;
constexpr std::uint64_t kDepthMax = (1ULL << 28) - 1;

intptr_t Load(const intptr_t* w) {
    return __atomic_load_n(w, __ATOMIC_ACQUIRE);
}
bool Swap(intptr_t* w, intptr_t& expected, intptr_t value) {
    return __atomic_compare_exchange_n(w, &expected, value, false, __ATOMIC_ACQ_REL,
                                       __ATOMIC_ACQUIRE);
}

bool IsOwnWord(intptr_t v) {
    return v < 0 && v != kNormalInit;
}
bool IsHandOver(intptr_t v) {
    return (static_cast<std::uint64_t>(v) & ~kRecursive) == (kLocked | kFreeMark | kHandOver);
}
bool IsFree(intptr_t v) {
    return v == kErrorCheckFree || v == kRecursiveFree || IsHandOver(v);
}
bool IsHeld(intptr_t v) {
    const auto u = static_cast<std::uint64_t>(v);
    return (u & kLocked) && !(u & kFreeMark);
}
DWORD Owner(intptr_t v) {
    return static_cast<DWORD>(static_cast<std::uint64_t>(v));
}
std::uint64_t Depth(intptr_t v) {
    return (static_cast<std::uint64_t>(v) >> kDepthShift) & kDepthMax;
}
bool Recursive(intptr_t v) {
    return v == kRecursiveFree ||
           ((IsHeld(v) || IsHandOver(v)) && (static_cast<std::uint64_t>(v) & kRecursive));
}

// The slim lock of a normal mutex or the variable of a condition, the
// static initialiser made the empty lock first.
template <class T> T* InPlace(intptr_t* w) {
    intptr_t init = kNormalInit;
    if (Load(w) == kNormalInit)
        Swap(w, init, 0);
    return reinterpret_cast<T*>(w);
}

// Takes a recursive or error-checking mutex: waits (until abstime, if
// given) unless tryOnly.
int TakeOwn(intptr_t* w, const timespec* abstime, bool tryOnly) {
    const DWORD me = GetCurrentThreadId();
    for (;;) {
        intptr_t v = Load(w);
        if (IsFree(v)) {
            const std::uint64_t held = kLocked | (Recursive(v) ? kRecursive : 0) | kDepthOne | me;
            if (!IsHandOver(v)) {
                if (Swap(w, v, static_cast<intptr_t>(held)))
                    return 0;
                continue;
            }
            AcquireSRWLockExclusive(&g_park);
            const bool taken = Swap(w, v, static_cast<intptr_t>(held));
            ReleaseSRWLockExclusive(&g_park);
            if (taken)
                return 0;
            continue;
        }
        if (!IsHeld(v))
            return EINVAL;
        if (Owner(v) == me) {
            if (!Recursive(v))
                return EDEADLK;
            if (Depth(v) == kDepthMax)
                return EAGAIN;
            if (Swap(w, v, static_cast<intptr_t>(static_cast<std::uint64_t>(v) + kDepthOne)))
                return 0;
            continue;
        }
        if (tryOnly)
            return EBUSY;
        AcquireSRWLockExclusive(&g_park);
        int result = 0;
        v = Load(w);
        if (IsHeld(v) && Owner(v) != me &&
            ((static_cast<std::uint64_t>(v) & kWaiters) ||
             Swap(w, v, static_cast<intptr_t>(static_cast<std::uint64_t>(v) | kWaiters)))) {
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

// Lets go of a recursive or error-checking mutex held by the calling
// thread: one level, or all of them for a condition's wait (with the
// parking lock held, the mutex left for a hand-over).
int ReleaseOwn(intptr_t* w, bool forWait) {
    for (;;) {
        intptr_t v = Load(w);
        if (!IsHeld(v) || Owner(v) != GetCurrentThreadId())
            return EPERM;
        if (!forWait && Depth(v) > 1) {
            if (Swap(w, v, static_cast<intptr_t>(static_cast<std::uint64_t>(v) - kDepthOne)))
                return 0;
            continue;
        }
        const intptr_t freed = forWait ? static_cast<intptr_t>(kLocked | kFreeMark | kHandOver |
                                                               (Recursive(v) ? kRecursive : 0))
                               : Recursive(v) ? kRecursiveFree
                                              : kErrorCheckFree;
        const intptr_t old = __atomic_exchange_n(w, freed, __ATOMIC_ACQ_REL);
        if (static_cast<std::uint64_t>(old) & kWaiters) {
            if (forWait)
                WakeAllConditionVariable(&g_parked);
            else
                WakeParked();
        }
        return 0;
    }
}

int TimedLock(pthread_mutex_t* m, const timespec* abstime) {
    if (IsOwnWord(Load(m)))
        return TakeOwn(m, abstime, false);
    SRWLOCK* lock = InPlace<SRWLOCK>(m);
    // A slim lock has no timed wait: tried again every millisecond.
    while (!TryAcquireSRWLockExclusive(lock)) {
        if (MillisecondsUntil(abstime) == 0)
            return ETIMEDOUT;
        Sleep(1);
    }
    return 0;
}

} // namespace

extern "C" {

int pthread_mutexattr_init(pthread_mutexattr_t* a) {
    *a = PTHREAD_MUTEX_NORMAL;
    return 0;
}
int pthread_mutexattr_destroy(pthread_mutexattr_t*) {
    return 0;
}
int pthread_mutexattr_settype(pthread_mutexattr_t* a, int type) {
    if (type != PTHREAD_MUTEX_NORMAL && type != PTHREAD_MUTEX_ERRORCHECK &&
        type != PTHREAD_MUTEX_RECURSIVE)
        return EINVAL;
    *a = static_cast<unsigned>(type);
    return 0;
}
int pthread_mutexattr_gettype(const pthread_mutexattr_t* a, int* type) {
    *type = static_cast<int>(*a & 3);
    return 0;
}

int pthread_mutex_init(pthread_mutex_t* m, const pthread_mutexattr_t* a) {
    const unsigned type = a ? (*a & 3) : PTHREAD_MUTEX_NORMAL;
    *m = type == PTHREAD_MUTEX_RECURSIVE    ? kRecursiveFree
         : type == PTHREAD_MUTEX_ERRORCHECK ? kErrorCheckFree
                                            : 0;
    return 0;
}

int pthread_mutex_destroy(pthread_mutex_t* m) {
    return IsHeld(Load(m)) ? EBUSY : 0;
}

int pthread_mutex_lock(pthread_mutex_t* m) {
    if (IsOwnWord(Load(m)))
        return TakeOwn(m, nullptr, false);
    AcquireSRWLockExclusive(InPlace<SRWLOCK>(m));
    return 0;
}

int pthread_mutex_trylock(pthread_mutex_t* m) {
    if (IsOwnWord(Load(m)))
        return TakeOwn(m, nullptr, true);
    return TryAcquireSRWLockExclusive(InPlace<SRWLOCK>(m)) ? 0 : EBUSY;
}

int pthread_mutex_timedlock(pthread_mutex_t* m, const struct timespec* abstime) {
    return TimedLock(m, abstime);
}

int pthread_mutex_unlock(pthread_mutex_t* m) {
    if (IsOwnWord(Load(m)))
        return ReleaseOwn(m, false);
    ReleaseSRWLockExclusive(reinterpret_cast<SRWLOCK*>(m));
    return 0;
}

int pthread_condattr_init(pthread_condattr_t* a) {
    *a = 0;
    return 0;
}
int pthread_condattr_destroy(pthread_condattr_t*) {
    return 0;
}

int pthread_cond_init(pthread_cond_t* c, const pthread_condattr_t*) {
    *c = 0;
    return 0;
}
int pthread_cond_destroy(pthread_cond_t*) {
    return 0;
}
int pthread_cond_signal(pthread_cond_t* c) {
    WakeConditionVariable(InPlace<CONDITION_VARIABLE>(c));
    return 0;
}
int pthread_cond_broadcast(pthread_cond_t* c) {
    WakeAllConditionVariable(InPlace<CONDITION_VARIABLE>(c));
    return 0;
}

int pthread_cond_timedwait(pthread_cond_t* c, pthread_mutex_t* m, const struct timespec* abstime) {
    CONDITION_VARIABLE* cv = InPlace<CONDITION_VARIABLE>(c);
    DWORD ms = abstime ? MillisecondsUntil(abstime) : INFINITE;
    if (ms == 0)
        return ETIMEDOUT;
    if (!IsOwnWord(Load(m))) {
        if (!SleepConditionVariableSRW(cv, InPlace<SRWLOCK>(m), ms, 0) && abstime &&
            MillisecondsUntil(abstime) == 0)
            return ETIMEDOUT;
        return 0;
    }
    // A recursive or error-checking mutex has no slim lock to sleep on: the
    // wait sleeps on the parking lock, held from before the mutex is let go
    // (for a hand-over) until the wait sleeps, and takes the mutex back as
    // deep as it was.
    const std::uint64_t depth = Depth(Load(m));
    AcquireSRWLockExclusive(&g_park);
    if (const int result = ReleaseOwn(m, true)) {
        ReleaseSRWLockExclusive(&g_park);
        return result;
    }
    SleepConditionVariableSRW(cv, &g_park, ms, 0);
    ReleaseSRWLockExclusive(&g_park);
    TakeOwn(m, nullptr, false);
    for (intptr_t v = Load(m);
         depth > 1 &&
         !Swap(m, v,
               static_cast<intptr_t>(static_cast<std::uint64_t>(v) + (depth - 1) * kDepthOne));)
        ;
    return abstime && MillisecondsUntil(abstime) == 0 ? ETIMEDOUT : 0;
}

int pthread_cond_wait(pthread_cond_t* c, pthread_mutex_t* m) {
    return pthread_cond_timedwait(c, m, nullptr);
}

int pthread_once(pthread_once_t* once, void (*run)(void)) {
    enum : long { kNew = 0, kRunning = 1, kDone = 2 };
    for (;;) {
        long state = __atomic_load_n(once, __ATOMIC_ACQUIRE);
        if (state == kDone)
            return 0;
        if (state == kNew) {
            if (!__atomic_compare_exchange_n(once, &state, kRunning, false, __ATOMIC_ACQ_REL,
                                             __ATOMIC_ACQUIRE))
                continue;
            // A callback that throws (std::call_once) leaves the once as it
            // was, for the next caller to run again.
            struct Undo {
                pthread_once_t* once;
                long to = kNew;
                ~Undo() {
                    __atomic_store_n(once, to, __ATOMIC_RELEASE);
                    WakeParked();
                }
            } undo{once};
            run();
            undo.to = kDone;
            return 0;
        }
        AcquireSRWLockExclusive(&g_park);
        if (__atomic_load_n(once, __ATOMIC_ACQUIRE) == kRunning)
            SleepConditionVariableSRW(&g_parked, &g_park, INFINITE, 0);
        ReleaseSRWLockExclusive(&g_park);
    }
}

} // extern "C"
