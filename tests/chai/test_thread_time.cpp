// The processor time of a thread as read on Windows (ThreadTimeReader.h),
// from readings the test gives: a machine whose time moves on by a fixed
// amount at every reading, with a time-stamp counter of a given rate, a
// performance counter that may step coarsely or not at all, a cycle count
// that may be missing, read as 0 (as under Wine) or stalled, and thread
// times in whole clock ticks. No real clock is read.
#include "chai/ThreadTimeReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

class GivenReadings final : public chai::ThreadTimeSource {
public:
    enum class Cycles { Counted, Zero, Missing, Stalled };

    double stamps_per_ns = 3.0;
    std::int64_t frequency = 10'000'000;
    std::int64_t step = 1; // counts the performance counter moves at once
    bool counter_stalls = false;
    bool stamp_stalls = false;
    Cycles cycles_are = Cycles::Counted;
    std::uint64_t given_cycles = 0;     // read as the cycle count when not 0
    std::int64_t thread_tick = 156'250; // the thread times' tick, in 100 ns units
    // The machine's time: it starts part way into a step of a coarse
    // counter, and every reading takes `per_read`.
    double ns = 400'000.3;
    double per_read = 37;
    long counter_reads = 0;

    bool cycles(std::uint64_t& out) override {
        ns += per_read;
        switch (cycles_are) {
        case Cycles::Counted:
            out = given_cycles != 0 ? given_cycles : static_cast<std::uint64_t>(ns * stamps_per_ns);
            return true;
        case Cycles::Zero:
            out = 0;
            return true;
        case Cycles::Missing:
            return false;
        case Cycles::Stalled:
            out = 123'456'789;
            return true;
        }
        return false;
    }
    std::uint64_t stamp() override {
        ns += per_read;
        return stamp_stalls ? 1000 : static_cast<std::uint64_t>(ns * stamps_per_ns);
    }
    std::int64_t performance_count() override {
        ns += per_read;
        ++counter_reads;
        if (counter_stalls)
            return 5;
        const auto counts = static_cast<std::int64_t>(ns * static_cast<double>(frequency) / 1e9);
        return counts / step * step;
    }
    std::int64_t performance_frequency() override { return frequency; }
    bool thread_times(std::int64_t& units) override {
        ns += per_read;
        units = static_cast<std::int64_t>(ns / 100) / thread_tick * thread_tick;
        return true;
    }
};

struct ReadingCase {
    const char* name;
    std::function<void(GivenReadings&)> given;
    chai::ThreadTimeReader::Way way;
    double rate;   // the time-stamp counter's, when the cycles are read
    bool measured; // whether the performance counter was read for a rate
};

class ThreadTimeReadings : public ::testing::TestWithParam<ReadingCase> {};

// The first reading decides how all are made, and measures the rate only
// then; a cycle count is read at that rate, and the thread times stand in
// where the cycles are not to be had, as they do for a reading whose cycle
// count is lost later.
TEST_P(ThreadTimeReadings, AreMadeTheWayTheReadingsAllow) {
    const ReadingCase& c = GetParam();
    GivenReadings readings;
    c.given(readings);
    chai::ThreadTimeReader reader(readings);
    reader.now();
    ASSERT_EQ(reader.way(), c.way);
    const long measured_with = readings.counter_reads;
    // Thread times: the machine's time in whole ticks.
    const auto in_ticks = [&](std::chrono::nanoseconds t) {
        const std::int64_t tick_ns = readings.thread_tick * 100;
        return std::chrono::nanoseconds(t.count() / tick_ns * tick_ns);
    };
    if (c.way == chai::ThreadTimeReader::Way::Cycles) {
        EXPECT_NEAR(reader.rate(), c.rate, c.rate * 1e-3);
        readings.given_cycles = static_cast<std::uint64_t>(3e9 * c.rate); // 3 s at that rate
        EXPECT_NEAR(static_cast<double>(reader.now().count()), 3e9, 3e9 * 1e-3);
        readings.cycles_are = GivenReadings::Cycles::Zero;
    }
    EXPECT_EQ(measured_with > 0, c.measured) << measured_with << " readings of the counter";
    readings.ns = 5e9;
    readings.per_read = 0;
    EXPECT_EQ(reader.now(), in_ticks(5s));
    EXPECT_EQ(readings.counter_reads, measured_with) << "the rate was measured again";
}

using Way = chai::ThreadTimeReader::Way;

INSTANTIATE_TEST_SUITE_P(
    ThreadTime, ThreadTimeReadings,
    ::testing::Values(
        ReadingCase{"AFineCounter", [](GivenReadings&) {}, Way::Cycles, 3.0, true},
        // Steps of 15.625 ms on a counter of 10 MHz: a measure from the
        // middle of a step would be off by a few per cent.
        ReadingCase{"ACoarseCounter", [](GivenReadings& r) { r.step = 156'250; }, Way::Cycles, 3.0,
                    true},
        ReadingCase{"ACounterOfAFewCountsAMillisecond",
                    [](GivenReadings& r) {
                        r.frequency = 1000;
                        r.stamps_per_ns = 2.5;
                    },
                    Way::Cycles, 2.5, true},
        ReadingCase{"AStalledCounter", [](GivenReadings& r) { r.counter_stalls = true; },
                    Way::ThreadTimes, 0, true},
        ReadingCase{"AStalledTimeStamp", [](GivenReadings& r) { r.stamp_stalls = true; },
                    Way::ThreadTimes, 0, true},
        ReadingCase{"ACounterOfNoFrequency", [](GivenReadings& r) { r.frequency = 0; },
                    Way::ThreadTimes, 0, false},
        ReadingCase{"ACycleCountThatDoesNotMove",
                    [](GivenReadings& r) { r.cycles_are = GivenReadings::Cycles::Stalled; },
                    Way::ThreadTimes, 0, true},
        ReadingCase{"ACycleCountReadAsZero",
                    [](GivenReadings& r) { r.cycles_are = GivenReadings::Cycles::Zero; },
                    Way::ThreadTimes, 0, false},
        ReadingCase{"NoCycleCount",
                    [](GivenReadings& r) { r.cycles_are = GivenReadings::Cycles::Missing; },
                    Way::ThreadTimes, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The measure itself: over at least its span, between two steps of the
// counter, whatever the phase the counter is in as it starts.
TEST(ThreadTime, TheRateIsMeasuredBetweenStepsOfTheCounter) {
    for (const double start : {0.0, 1'000'000.0, 9'999'000.0, 15'000'000.0}) {
        GivenReadings readings;
        readings.step = 100'000; // 10 ms
        readings.ns = start;
        readings.stamps_per_ns = 2.2;
        const double from = readings.ns;
        EXPECT_NEAR(chai::measure_cycle_rate(readings), 2.2, 2.2 * 1e-3) << "from " << start;
        // Two whole steps at most after the first: never much beyond the span.
        EXPECT_LT(readings.ns - from, 20'000'000.0 + 1'000'000.0) << "from " << start;
    }
}

// How far a reading may lag the thread's work: nothing for the cycle count;
// for the thread times, Windows' tick until a step between two readings on
// a thread is seen, then the smallest step seen (on any thread).
TEST(ThreadTime, TheThreadTimesStepIsTheSmallestSeen) {
    GivenReadings cycles;
    chai::ThreadTimeReader counted(cycles);
    counted.now();
    EXPECT_EQ(counted.step(), 0ns);

    GivenReadings ticks;
    ticks.cycles_are = GivenReadings::Cycles::Zero;
    ticks.thread_tick = 100'000; // 10 ms, as under Wine
    ticks.per_read = 0;
    chai::ThreadTimeReader reader(ticks);
    reader.now();
    EXPECT_EQ(reader.step(), chai::kThreadTimesStep) << "none seen yet";
    // Three ticks on between two readings: a step no smaller than that.
    ticks.ns += 30e6;
    reader.now();
    EXPECT_EQ(reader.step(), chai::kThreadTimesStep);
    // Readings within a tick tell nothing.
    ticks.ns += 1e6;
    reader.now();
    EXPECT_EQ(reader.step(), chai::kThreadTimesStep);
    ticks.ns += 10e6;
    reader.now();
    EXPECT_EQ(reader.step(), 10ms);
    // Another thread's first reading is not a step from this one's.
    ticks.ns += 100;
    std::thread([&] { reader.now(); }).join();
    EXPECT_EQ(reader.step(), 10ms);
    ticks.ns += 20e6;
    reader.now();
    EXPECT_EQ(reader.step(), 10ms);
}

} // namespace
