#include "chai/ThreadTimeReader.h"

namespace chai {

namespace {

// The calling thread's last reading of thread times, and whose (a reader's
// number: one made where another was is another).
struct LastUnits {
    std::uint64_t reader = 0;
    std::int64_t units = 0;
};
constinit thread_local LastUnits t_last_units;
std::atomic<std::uint64_t> g_readers_made{0};

} // namespace

double measure_cycle_rate(ThreadTimeSource& source) {
    const std::int64_t frequency = source.performance_frequency();
    if (frequency <= 0)
        return 0;
    // The counts kCycleRateSpan takes, rounded up.
    const double span_counts =
        static_cast<double>(kCycleRateSpan.count()) * static_cast<double>(frequency) / 1e9;
    long reads = 0;
    // Both ends of the measure are taken just as the counter steps: the
    // stamp read right after the count that first shows the new step.
    const std::int64_t before = source.performance_count();
    std::int64_t from = before;
    std::uint64_t stamp_from = 0;
    do {
        if (++reads > kCycleRateReads)
            return 0;
        from = source.performance_count();
        stamp_from = source.stamp();
    } while (from == before);
    std::int64_t to = from;
    std::uint64_t stamp_to = stamp_from;
    do {
        if (++reads > kCycleRateReads)
            return 0;
        to = source.performance_count();
        stamp_to = source.stamp();
    } while (static_cast<double>(to - from) < span_counts);
    if (stamp_to <= stamp_from)
        return 0;
    const double ns = static_cast<double>(to - from) * 1e9 / static_cast<double>(frequency);
    return static_cast<double>(stamp_to - stamp_from) / ns;
}

ThreadTimeReader::ThreadTimeReader(ThreadTimeSource& source)
    : m_source(source), m_number(++g_readers_made) {}

void ThreadTimeReader::decide() {
    std::lock_guard lock(m_deciding);
    if (m_way.load(std::memory_order_relaxed) != Way::Undecided)
        return;
    // The measure keeps the thread working for kCycleRateSpan at least: its
    // cycle count must have moved meanwhile.
    std::uint64_t first = 0;
    std::uint64_t after = 0;
    Way way = Way::ThreadTimes;
    if (m_source.cycles(first) && first != 0) {
        const double rate = measure_cycle_rate(m_source);
        if (rate > 0 && m_source.cycles(after) && after > first) {
            m_rate = rate;
            way = Way::Cycles;
        }
    }
    m_way.store(way, std::memory_order_release);
}

std::chrono::nanoseconds ThreadTimeReader::from_thread_times() {
    std::int64_t units = 0;
    if (!m_source.thread_times(units))
        return std::chrono::nanoseconds(0);
    // A step between two readings on this thread: the readings move in
    // steps no smaller than the smallest seen.
    LastUnits& last = t_last_units;
    if (last.reader == m_number && units > last.units) {
        const std::int64_t step = units - last.units;
        std::int64_t known = m_step_units.load(std::memory_order_relaxed);
        while (step < known &&
               !m_step_units.compare_exchange_weak(known, step, std::memory_order_relaxed)) {
        }
    }
    last = LastUnits{m_number, units};
    return std::chrono::nanoseconds(units * 100);
}

std::chrono::nanoseconds ThreadTimeReader::step() const {
    if (way() != Way::ThreadTimes)
        return std::chrono::nanoseconds(0);
    return std::chrono::nanoseconds(m_step_units.load(std::memory_order_relaxed) * 100);
}

std::chrono::nanoseconds ThreadTimeReader::now() {
    Way way = m_way.load(std::memory_order_acquire);
    if (way == Way::Undecided) [[unlikely]] {
        decide();
        way = m_way.load(std::memory_order_acquire);
    }
    if (way == Way::ThreadTimes)
        return from_thread_times();
    std::uint64_t cycles = 0;
    if (!m_source.cycles(cycles) || cycles == 0)
        return from_thread_times();
    return std::chrono::nanoseconds(static_cast<long long>(static_cast<double>(cycles) / m_rate));
}

} // namespace chai
