// The processor time of the calling thread (RunClock.h).
#include "chai/RunClock.h"

#ifdef _WIN32
#include <windows.h>
#include <x86intrin.h>
#else
#include <time.h>
#endif

namespace chai {

#ifdef _WIN32

namespace {

// A thread's cycle count ticks at the rate of the processor's time-stamp
// counter (constant on every processor Windows 10 runs on), whatever the
// core's speed at the moment. The rate is measured once, against the
// performance counter, over at least kMeasuredOver: to a few parts in ten
// thousand at the counter's 100 ns.
double cycles_per_nanosecond() {
    static const double rate = [] {
        constexpr long long kMeasuredOver = 2'000'000; // ns
        LARGE_INTEGER frequency, from, to;
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&from);
        const unsigned long long tsc_from = __rdtsc();
        long long ns = 0;
        unsigned long long tsc_to = tsc_from;
        do {
            QueryPerformanceCounter(&to);
            tsc_to = __rdtsc();
            ns = (to.QuadPart - from.QuadPart) * 1'000'000'000LL / frequency.QuadPart;
        } while (ns < kMeasuredOver);
        return static_cast<double>(tsc_to - tsc_from) / static_cast<double>(ns);
    }();
    return rate;
}

} // namespace

std::chrono::nanoseconds thread_processor_time() {
    ULONG64 cycles = 0;
    if (QueryThreadCycleTime(GetCurrentThread(), &cycles) && cycles != 0)
        return std::chrono::nanoseconds(
            static_cast<long long>(static_cast<double>(cycles) / cycles_per_nanosecond()));
    // Kernel and user time, in 100 ns units, moved on at each clock tick
    // (about 15.6 ms) by the tick's length.
    FILETIME created, ended, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user))
        return std::chrono::nanoseconds(0);
    const auto units = [](const FILETIME& f) {
        return (static_cast<long long>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
    };
    return std::chrono::nanoseconds((units(kernel) + units(user)) * 100);
}

#else

std::chrono::nanoseconds thread_processor_time() {
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0)
        return std::chrono::nanoseconds(0);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

#endif

} // namespace chai
