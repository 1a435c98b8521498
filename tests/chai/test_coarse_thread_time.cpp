// A run's time bound where the thread's time is read in coarse steps, as
// Windows' GetThreadTimes gives it (under Wine, where the cycle count reads
// 0): whatever its steps cost and wherever in a tick it starts, a run of a
// 50 ms bound is stopped after 50 to 55 ms of work, and one whose thread is
// kept from running part of the time is not charged the clock's time. The
// machine is the test's own: a clock, the thread's work, and its thread
// times in whole ticks read through the engine's reader
// (ThreadTimeReader.h); a host function does the costly work of each step.
#include "chai/ChaiScript.h"
#include "chai/KeptThreadTime.h"
#include "chai/Limits.h"
#include "chai/RunClock.h"
#include "chai/ThreadTimeReader.h"
#include "chai/TimeBudget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

struct Machine {
    nanoseconds clock{0};
    nanoseconds work{0};
    nanoseconds tick = 10ms; // the thread times' step (Wine's)
};

// The thread times of the machine's one thread, in whole ticks; no cycle
// count (read as 0, as under Wine).
class TickedTimes final : public chai::ThreadTimeSource {
public:
    explicit TickedTimes(Machine& m) : m_machine(m) {}
    bool cycles(std::uint64_t& out) override {
        out = 0;
        return true;
    }
    std::uint64_t stamp() override { return 0; }
    std::int64_t performance_count() override { return 0; }
    std::int64_t performance_frequency() override { return 0; }
    bool thread_times(std::int64_t& units) override {
        const std::int64_t tick = m_machine.tick.count() / 100;
        units = m_machine.work.count() / 100 / tick * tick;
        return true;
    }

private:
    Machine& m_machine;
};

// The machine's clock, its thread's time read through the engine's reader,
// and runs that start soon after another sharing a reading, as the steady
// clock's do. A reading is kept for a clock by its address: each clock
// starts an hour after the last one made.
class MachineClock final : public chai::RunClock {
public:
    explicit MachineClock(Machine& m) : m_machine(m), m_times(m), m_reader(m_times) {
        static std::atomic<int> made{0};
        m.clock = std::chrono::hours(++made);
    }
    nanoseconds now() const override { return m_machine.clock; }
    nanoseconds thread_time() const override { return m_reader.now(); }
    nanoseconds thread_time_as_run_starts(nanoseconds n) const override {
        return chai::kept_thread_time(*this, n);
    }
    nanoseconds thread_time_step() const override { return m_reader.step(); }

private:
    Machine& m_machine;
    TickedTimes m_times;
    mutable chai::ThreadTimeReader m_reader;
};

struct CoarseCase {
    const char* name;
    nanoseconds tick;
    nanoseconds per_call; // the work of one call of the costly function
    int core_percent;     // the share of a core the thread is given
    nanoseconds start;    // the thread's work before the run, into a tick
    bool short_run_first; // a trivial run just before, whose reading is kept
};

TEST(CoarseThreadTime, ARunStopsByItsWorkWhateverItsStepsCost) {
    const CoarseCase cases[] = {
        // About 33 us a step: a `throw` caught again and again under Wine.
        {"costly steps, at a tick", 10ms, 100us, 100, 0ms, false},
        {"costly steps, just before a tick", 10ms, 100us, 100, 9'999us, false},
        {"costly steps, half a tick in", 10ms, 100us, 100, 5ms, false},
        {"costly steps after a trivial run", 10ms, 100us, 100, 9'500us, true},
        {"steps of 2 ms each", 10ms, 2ms, 100, 3ms, false},
        {"cheap steps", 10ms, 1us, 100, 7ms, true},
        {"Windows' tick", 15'625us, 100us, 100, 15ms, false},
        {"half a core", 10ms, 100us, 50, 9'999us, false},
        {"a quarter of a core, after a trivial run", 10ms, 100us, 25, 2ms, true},
    };
    for (const CoarseCase& c : cases) {
        SCOPED_TRACE(c.name);
        Machine machine;
        machine.tick = c.tick;
        MachineClock clock(machine);
        machine.work = 3s + c.start;
        chai::ChaiScript e;
        chai::Limits l;
        l.max_time = 50ms;
        l.clock = &clock;
        e.set_limits(l);
        e.add(chai::fun([&] {
                  machine.work += c.per_call;
                  machine.clock += c.per_call * 100 / c.core_percent;
              }),
              "costly");
        if (c.short_run_first) {
            EXPECT_EQ(e.eval<int>("1"), 1);
            machine.work += 100us;
            machine.clock += 100us;
        }
        const nanoseconds from = machine.work;
        std::string reason;
        try {
            e.eval("while (true) { costly() }");
        } catch (const chai::exception::budget_error& err) {
            reason = err.reason;
        }
        EXPECT_EQ(reason, "Run budget exceeded (50 ms)");
        const nanoseconds worked = machine.work - from;
        // Its bound, one look's gap and one costly call past it at most, and
        // the clock's time a kept reading may stand for.
        EXPECT_LE(worked, 50ms + chai::kLookGap + c.per_call + chai::kThreadReadingKept)
            << std::chrono::duration<double, std::milli>(worked).count() << " ms of work";
        // Charged at most a tick of the start and one of the reading (the
        // first one larger than the tick: none was seen yet) past its work.
        EXPECT_GE(worked, 50ms - c.tick - chai::kThreadTimesStep)
            << std::chrono::duration<double, std::milli>(worked).count() << " ms of work";
        if (c.core_percent == 100) {
            // A thread alone on its core is charged its time exactly.
            EXPECT_GE(worked, 50ms)
                << std::chrono::duration<double, std::milli>(worked).count() << " ms of work";
        }
    }
}

} // namespace
