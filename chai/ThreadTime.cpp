// The processor time of the calling thread (RunClock.h).
#include "chai/RunClock.h"
#include "chai/ThreadTimeReader.h"

#ifdef _WIN32
#include <windows.h>
#include <x86intrin.h>
#else
#include <time.h>
#endif

namespace chai {

#ifdef _WIN32

namespace {

// The system's own readings.
class SystemReadings final : public ThreadTimeSource {
public:
    bool cycles(std::uint64_t& out) override {
        ULONG64 c = 0;
        if (!QueryThreadCycleTime(GetCurrentThread(), &c))
            return false;
        // A count of 0 still goes out as a success: ThreadTimeReader takes it as no cycle count
        // and reads the thread times.
        out = c;
        return true;
    }
    std::uint64_t stamp() override { return __rdtsc(); }
    std::int64_t performance_count() override {
        LARGE_INTEGER c;
        QueryPerformanceCounter(&c);
        return c.QuadPart;
    }
    std::int64_t performance_frequency() override {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }
    bool thread_times(std::int64_t& units) override {
        FILETIME created, ended, kernel, user;
        if (!GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user))
            return false;
        const auto count = [](const FILETIME& f) {
            // Joins the halves into one count of 100 ns units: high 1 and low 5 give 4294967301.
            // The cast comes first, as a 32-bit value cannot be shifted by 32.
            return (static_cast<std::int64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
        };
        units = count(kernel) + count(user);
        return true;
    }
};

ThreadTimeReader& system_reader() {
    static SystemReadings readings;
    // The reader keeps a reference to readings, which is therefore made before it and destroyed
    // after it. All threads share this one reader, so the rate is measured once at most.
    static ThreadTimeReader reader(readings);
    return reader;
}

} // namespace

std::chrono::nanoseconds thread_processor_time() {
    return system_reader().now();
}

std::chrono::nanoseconds thread_processor_step() {
    // Gives 0 until a first now() has decided how to read, as step() decides nothing itself.
    return system_reader().step();
}

#else

std::chrono::nanoseconds thread_processor_time() {
    timespec ts{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0)
        return std::chrono::nanoseconds(0);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

std::chrono::nanoseconds thread_processor_step() {
    // 0 means no lag to allow for, as with the cycle count.
    return std::chrono::nanoseconds(0);
}

#endif

} // namespace chai
