// What one run of a script may use. A run is one host call of eval,
// eval_file or use, or one async task; going past a bound ends the run with
// an exception::budget_error, which scripts cannot catch.
#pragma once

#include "chai/Collector.h"
#include "chai/RunClock.h"

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace chai {

struct Limits {
    // Evaluation steps (expressions, loop turns, calls); 0: no bound.
    std::uint64_t max_steps = 0;
    // Time spent evaluating, read from `clock`; zero: no bound. Time inside
    // a PauseRunTime (a host call waiting for its host) does not count.
    std::chrono::milliseconds max_time{0};
    // Where the time is read; null: the steady clock. It must outlive every
    // run made with these limits.
    const RunClock* clock = nullptr;
    // Bytes of containers, strings and objects the run may create, counted
    // as they are made (freeing does not give them back).
    std::size_t max_memory = std::size_t{512} << 20;
    // Elements of one container or characters of one string.
    std::size_t max_size = 10'000'000;
    // Bytes the engine may keep between runs: the values of the calling
    // thread's top-level scope and the global objects, with all they hold,
    // looked at when a run ends. A run that leaves more ends with a
    // budget_error, and the top-level variables it declared are dropped.
    std::size_t max_kept = std::size_t{512} << 20;
    // Async tasks of one engine running at once.
    int max_tasks = 8;
    // Run first on the thread of every async task: the host marks the
    // threads where it must not reach what is not safe to share. Null: none.
    void (*task_thread_start)() = nullptr;
};

// The bounds of a script a host runs once per frame of its own (a game's
// entity scripts): a million steps and 50 ms of evaluation per run, and
// 8 MB kept between runs; memory, sizes and tasks as by default. The `chai`
// checker applies them unless told not to, so that a script ends there as
// it would in the host.
constexpr Limits frame_script_limits() {
    Limits limits;
    limits.max_steps = 1'000'000;
    limits.max_time = std::chrono::milliseconds(50);
    limits.max_kept = std::size_t{8} << 20;
    return limits;
}

// The memory left to the run on the calling thread. Runs set it up with
// MemoryScope; outside a run nothing is counted.
struct MemoryBudget {
    std::size_t left = 0;
    std::size_t max_size = 0;
    // Where containers, objects and functions made in the run are noted
    // for the cycle collector (null: not noted).
    TrackedValues* tracked = nullptr;
};

// Makes `budget` the calling thread's budget until the scope ends.
class MemoryScope {
public:
    explicit MemoryScope(MemoryBudget* budget);
    ~MemoryScope();
    MemoryScope(const MemoryScope&) = delete;
    MemoryScope& operator=(const MemoryScope&) = delete;

private:
    MemoryBudget* m_saved;
};

// Takes bytes from the calling thread's budget; throws budget_error when
// it is spent.
void charge_memory(std::size_t bytes);
// Refuses a container or string about to hold more than the run allows.
void check_size(std::size_t elements);

} // namespace chai
