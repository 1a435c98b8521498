// The engine's own: included only inside chai/ and by the engine's own checks.
// The processor time of the calling thread as Windows gives it, made from
// the readings of a source: ThreadTime.cpp gives the system's own, the
// engine's checks give readings of their choosing.
//
// A thread's cycle count (QueryThreadCycleTime) ticks at the rate of the
// processor's time-stamp counter (constant on every processor Windows 10
// runs on), whatever the core's speed at the moment. That rate is measured
// once, against the performance counter, between two of its steps at least
// kCycleRateSpan apart: the counter may move in steps far coarser than its
// frequency tells, and a measure from the middle of one step would be off by
// up to a step. Where there is no cycle count (Wine reads 0), where it does
// not move while the thread works, or where the rate cannot be measured (a
// counter that does not move within kCycleRateReads readings), the thread's
// kernel and user times are read instead (GetThreadTimes: whole clock ticks).
// Which of the two is decided once, at the first reading. The thread times
// move in steps (Windows' clock tick, 15.6 ms; 10 ms under Wine): a reading
// lags the thread's work by up to a step, which the reader tells (step())
// so that a run's bound allows for it (TimeBudget.h).
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

namespace chai {

class ThreadTimeSource {
public:
    // The calling thread's cycle count; false when there is none.
    virtual bool cycles(std::uint64_t& out) = 0;
    // The processor's time-stamp counter.
    virtual std::uint64_t stamp() = 0;
    // The performance counter, and its counts a second.
    virtual std::int64_t performance_count() = 0;
    virtual std::int64_t performance_frequency() = 0;
    // The calling thread's kernel and user time together, in 100 ns units;
    // false when there is none.
    virtual bool thread_times(std::int64_t& units) = 0;

protected:
    ~ThreadTimeSource() = default;
};

// The least time on the performance counter the rate is measured over.
constexpr std::chrono::nanoseconds kCycleRateSpan = std::chrono::milliseconds(2);
// The most readings of the performance counter the measure takes before it
// is given up (on a counter read in 20 to 50 ns: a second at most).
constexpr long kCycleRateReads = 20'000'000;
// The step the thread times are taken to move in until a smaller one is
// seen between two readings on a thread: Windows' clock tick.
constexpr std::chrono::nanoseconds kThreadTimesStep = std::chrono::microseconds(15'625);

// The time-stamp counter's ticks a nanosecond, measured against the
// performance counter; 0 when it cannot be measured.
double measure_cycle_rate(ThreadTimeSource& source);

class ThreadTimeReader {
public:
    enum class Way { Undecided, Cycles, ThreadTimes };

    explicit ThreadTimeReader(ThreadTimeSource& source);
    // The calling thread's processor time; 0 when none can be read.
    std::chrono::nanoseconds now();
    // How the readings are made (decided at the first), and the rate the
    // cycles are read at.
    Way way() const { return m_way.load(std::memory_order_acquire); }
    double rate() const { return m_rate; }
    // How far a reading may lag the thread's work: 0 for the cycle count;
    // for the thread times, the smallest step seen between two readings
    // on one thread, kThreadTimesStep until one is seen.
    std::chrono::nanoseconds step() const;

private:
    void decide();
    std::chrono::nanoseconds from_thread_times();

    ThreadTimeSource& m_source;
    std::mutex m_deciding;
    std::atomic<Way> m_way{Way::Undecided};
    double m_rate = 0; // written once, before m_way is
    std::atomic<std::int64_t> m_step_units{kThreadTimesStep.count() / 100};
    const std::uint64_t m_number; // which reader a thread's last reading was of
};

} // namespace chai
