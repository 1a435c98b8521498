// The thread layer's clocks, sleeps and yields (ThreadLayer.h), over
// Windows' own: the real-time clock in 100 ns ticks since 1601, the
// performance counter for the monotonic clock, and the kernel and user
// times of the process and the thread.
#include <windows.h>

#include <errno.h>
#include <pthread.h>
#include <sched.h>
#include <time.h>

namespace {

// 100 ns ticks from 1601 to 1970.
constexpr unsigned long long kEpochTicks = 116444736000000000ULL;

void FromTicks(unsigned long long ticks, struct timespec* tp) {
    tp->tv_sec = static_cast<time_t>(ticks / 10000000ULL);
    tp->tv_nsec = static_cast<long>(ticks % 10000000ULL) * 100;
}

unsigned long long Ticks(const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
}

// The performance counter's frequency, fixed at the system's start: asked
// once (0 until then; every thread that asks gets the same).
unsigned long long CounterFrequency() {
    static constinit unsigned long long frequency = 0;
    unsigned long long f = __atomic_load_n(&frequency, __ATOMIC_RELAXED);
    if (f == 0) {
        LARGE_INTEGER asked;
        QueryPerformanceFrequency(&asked);
        f = static_cast<unsigned long long>(asked.QuadPart);
        __atomic_store_n(&frequency, f, __ATOMIC_RELAXED);
    }
    return f;
}

} // namespace

extern "C" {

int clock_gettime(clockid_t clock, struct timespec* tp) {
    if (!tp) {
        errno = EINVAL;
        return -1;
    }
    switch (clock) {
    case CLOCK_REALTIME:
    case CLOCK_REALTIME_COARSE: {
        FILETIME now;
        GetSystemTimePreciseAsFileTime(&now);
        FromTicks(Ticks(now) - kEpochTicks, tp);
        return 0;
    }
    case CLOCK_MONOTONIC: {
        LARGE_INTEGER count;
        QueryPerformanceCounter(&count);
        const unsigned long long c = static_cast<unsigned long long>(count.QuadPart);
        const unsigned long long f = CounterFrequency();
        tp->tv_sec = static_cast<time_t>(c / f);
        tp->tv_nsec = static_cast<long>((c % f) * 1000000000ULL / f);
        return 0;
    }
    case CLOCK_PROCESS_CPUTIME_ID:
    case CLOCK_THREAD_CPUTIME_ID: {
        FILETIME created, ended, kernel, user;
        const BOOL ok = clock == CLOCK_PROCESS_CPUTIME_ID
                            ? GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)
                            : GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
        if (!ok) {
            errno = EINVAL;
            return -1;
        }
        FromTicks(Ticks(kernel) + Ticks(user), tp);
        return 0;
    }
    default:
        errno = EINVAL;
        return -1;
    }
}

int clock_getres(clockid_t clock, struct timespec* res) {
    if (clock < CLOCK_REALTIME || clock > CLOCK_REALTIME_COARSE) {
        errno = EINVAL;
        return -1;
    }
    if (res) {
        res->tv_sec = 0;
        res->tv_nsec = clock == CLOCK_MONOTONIC ? 1 : 100;
    }
    return 0;
}

int nanosleep(const struct timespec* request, struct timespec* remain) {
    if (!request || request->tv_nsec < 0 || request->tv_nsec >= 1000000000L ||
        request->tv_sec < 0) {
        errno = EINVAL;
        return -1;
    }
    // Whole milliseconds, rounded up: never shorter than asked.
    unsigned long long ms =
        static_cast<unsigned long long>(request->tv_sec) * 1000ULL +
        (static_cast<unsigned long long>(request->tv_nsec) + 999999ULL) / 1000000ULL;
    while (ms > 0) {
        const DWORD part = ms > 0x7FFFFFFFULL ? 0x7FFFFFFFu : static_cast<DWORD>(ms);
        Sleep(part);
        ms -= part;
    }
    if (remain) {
        remain->tv_sec = 0;
        remain->tv_nsec = 0;
    }
    return 0;
}

int sched_yield(void) {
    SwitchToThread();
    return 0;
}

int pthread_num_processors_np(void) {
    const DWORD n = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
    return n > 0 ? static_cast<int>(n) : 1;
}

} // extern "C"
