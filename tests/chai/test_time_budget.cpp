// A run's time budget (TimeBudget.h) on a clock the test drives: the
// stretches its waits take off the clock's guard (a task's thread made and
// not yet begun) count once each, however often a wait reports them and
// however they overlap, and nothing from before the run; the guard then
// fires exactly at its bound.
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

} // namespace
