// A run's time budget (TimeBudget.h) on a clock the test drives: the
// stretches its waits take off the clock's guard (a task's thread made and
// not yet begun) count once each, however often a wait reports them and
// however they overlap, and nothing from before the run; the guard then
// fires exactly at its bound. Where the thread's time is read in coarse
// steps (Windows' GetThreadTimes, as under Wine), the waits for the
// engine's turn between the run's turns are neither its work nor part of
// what its steps cost: the looks at the bounds stay as far apart as in a
// run that never waits, and a reading of the thread's time that keeps the
// thread waiting (a call to Wine's server) is not counted as its work.
#include "chai/RunShare.h"
#include "chai/TimeBudget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

class DrivenClock final : public chai::RunClock {
public:
    nanoseconds now() const override { return at; }
    // The thread does no work: only the clock's guard can end the run.
    nanoseconds thread_time() const override { return 0ns; }
    nanoseconds at{0};
};

struct Exclusions {
    const char* name;
    // The stretches reported, each as the clock reads its end.
    std::vector<std::pair<nanoseconds, nanoseconds>> stretches;
    nanoseconds taken_off;
};

TEST(TimeBudget, AStretchIsTakenOffTheGuardOnce) {
    // The run starts at 100 ms, its guard 500 ms.
    const Exclusions cases[] = {
        {"one stretch", {{110ms, 130ms}}, 20ms},
        {"a wait in slices, each from the task's making",
         {{110ms, 120ms}, {110ms, 130ms}, {110ms, 140ms}},
         30ms},
        {"the same stretch twice", {{110ms, 130ms}, {110ms, 130ms}}, 20ms},
        {"two tasks whose stretches overlap", {{110ms, 130ms}, {120ms, 150ms}}, 40ms},
        {"a stretch within one taken off before", {{110ms, 150ms}, {120ms, 150ms}}, 40ms},
        {"a task made before the run began", {{40ms, 120ms}}, 20ms},
        {"a stretch ending where it began", {{120ms, 120ms}}, 0ms},
        {"stretches apart", {{110ms, 120ms}, {200ms, 260ms}}, 70ms},
    };
    for (const Exclusions& c : cases) {
        SCOPED_TRACE(c.name);
        DrivenClock clock;
        clock.at = 100ms;
        chai::TimeBudget budget;
        budget.start(clock, 1h, 500ms);
        chai::RunShare share;
        for (const auto& [from, to] : c.stretches) {
            clock.at = std::max(clock.at, to);
            budget.exclude_from_clock(from, to);
        }
        clock.at = 100ms + 300ms;
        EXPECT_EQ(budget.clock_left(), 200ms + c.taken_off);
        // The guard fires at its bound, the stretches taken off.
        clock.at = 100ms + 500ms + c.taken_off - 1ns;
        EXPECT_EQ(budget.over(share, 1), chai::TimeBudget::Over::None);
        clock.at += 1ns;
        EXPECT_EQ(budget.over(share, 2), chai::TimeBudget::Over::Clock);
    }
}

// A clock whose thread's time is read in Wine's coarse steps (10 ms), each
// reading taking `reading` on the clock; it counts its readings.
class CoarseClock final : public chai::RunClock {
public:
    nanoseconds now() const override { return at; }
    nanoseconds thread_time() const override {
        ++reads;
        at += reading;
        return work / 10ms * 10ms;
    }
    nanoseconds thread_time_step() const override { return 10ms; }
    mutable nanoseconds at{1h};
    nanoseconds work{1h};
    nanoseconds reading{0};
    mutable int reads = 0;
};

struct Turns {
    const char* name;
    nanoseconds wait;    // on the clock between two turns (others have it)
    nanoseconds reading; // what a reading of the thread's time takes
    nanoseconds claimed; // work between two turns for a task run in the run's place
    int core_percent;    // the share of a core the thread is given in its turns
};

struct TurnsRun {
    std::uint64_t interval = 0; // the look interval at the end
    nanoseconds own{0};         // the run's own work
    nanoseconds counted{0};     // its work counted on the share
    int reads = 0;              // readings of the thread's time
};

// A run taking steps of 1 us of work each, looked at as its look interval
// says and letting the engine's turn go after each look, as a run does
// while its tasks take the turn in turn; 40 looks.
TurnsRun run_in_turns(const Turns& t) {
    CoarseClock clock;
    clock.reading = t.reading;
    chai::TimeBudget budget;
    budget.start(clock, 1h, 24h);
    chai::RunShare share;
    const auto meanwhile =
        t.claimed > 0ns ? chai::TimeBudget::Meanwhile::Works : chai::TimeBudget::Meanwhile::Waits;
    std::uint64_t steps = 1;
    TurnsRun r;
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(budget.over(share, steps), chai::TimeBudget::Over::None);
        // Interp::yield_turn (or a wait that runs the task waited for):
        // counted, the turn let go, then taken again.
        budget.settle(share, meanwhile);
        clock.at += t.wait + t.claimed;
        clock.work += t.claimed;
        // The task counts its work (here: exactly) on the share itself.
        budget.resume(meanwhile, t.claimed);
        const std::uint64_t interval = budget.look_interval();
        steps += interval;
        r.own += interval * 1us;
        clock.work += interval * 1us;
        clock.at += interval * 1us * 100 / t.core_percent;
    }
    budget.settle(share);
    r.interval = budget.look_interval();
    r.counted = nanoseconds(share.work_ns.load());
    r.reads = clock.reads;
    return r;
}

TEST(TimeBudget, WaitsForTheTurnAreNeitherWorkNorTheStepsCost) {
    const Turns cases[] = {
        {"alone", 0ns, 0ns, 0ns, 100},
        {"eight tasks taking the turn in turn", 5ms, 0ns, 0ns, 100},
        {"a long wait for a task", 400ms, 0ns, 0ns, 100},
        {"readings that wait for Wine's server", 5ms, 200us, 0ns, 100},
        {"a task run in the run's place", 5ms, 0ns, 2500us, 100},
        {"half a core", 5ms, 0ns, 0ns, 50},
        {"half a core, a task run in the run's place", 5ms, 200us, 2500us, 50},
    };
    for (const Turns& t : cases) {
        SCOPED_TRACE(t.name);
        const TurnsRun r = run_in_turns(t);
        // Steps of 1 us of work: looks every 2 ms of steps on the clock.
        EXPECT_EQ(r.interval, 2000u * t.core_percent / 100);
        if (t.core_percent == 100) {
            // Its own work exactly, and the run's first and last readings
            // at most.
            EXPECT_GE(r.counted, r.own);
            EXPECT_LE(r.counted, r.own + 2 * t.reading);
        } else {
            // Never the work of a task it ran, nor more than two steps
            // past its own (the clock's time, less than it ran).
            EXPECT_GE(r.counted, r.own - 10ms);
            EXPECT_LE(r.counted, r.own + 2 * 10ms);
        }
        // A thread given its core is read at the start, and as the clock's
        // count may pass the readings by a step; again only around a task
        // run in its place (one kept from running is read at every count
        // once its readings hold the count).
        const int claimed_reads = t.claimed > 0ns ? 2 * 40 : 0;
        if (t.core_percent == 100) {
            EXPECT_LE(r.reads, 2 + claimed_reads + r.counted / 10ms)
                << std::chrono::duration<double, std::milli>(r.counted).count() << " ms counted";
        }
    }
}

} // namespace
