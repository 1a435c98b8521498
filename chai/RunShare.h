// The engine's own: included only inside chai/ and by the engine's own checks.
// What a host's run and every async task started from it (tasks started by
// those tasks too) spend together. The run's steps and each of its tasks'
// are counted on the one share where they are taken (Interp::settle_steps),
// so that all of them together stay within the run's step bound however
// the tasks chain or fan out. Their processor time is counted there the
// same way (TimeBudget.h), and bounded by the run's time bound.
#pragma once

#include "chai/HeapCount.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace chai {

struct RunShare {
    // Steps taken by the host's run and all of its tasks so far.
    std::atomic<std::uint64_t> steps{0};
    // Processor time (ns) the host's run and all of its tasks spent on it
    // so far, counted where each thread may let the engine's turn go.
    std::atomic<std::int64_t> work_ns{0};
    // The engine's count of stops when the host's run began
    // (Core::stops()): once the engine is stopped again, every run and task
    // of this share ends at its next step, and none of them starts a task.
    std::uint64_t stops = 0;
};

// An owner's handle on a RunShare. The share is made and let go uncounted
// (HeapPause): it is the engine's bookkeeping, not a run's memory, and the
// last of its owners (a task thread, perhaps) lets it go in any turn.
class RunShareRef {
public:
    explicit RunShareRef(std::uint64_t stops) {
        HeapPause uncounted;
        m_share = std::make_shared<RunShare>();
        m_share->stops = stops;
    }
    RunShareRef(const RunShareRef&) = default;
    RunShareRef& operator=(const RunShareRef&) = delete;
    ~RunShareRef() { release(); }

    RunShare& operator*() const { return *m_share; }
    RunShare* operator->() const { return m_share.get(); }
    // Lets go of the share now (a task thread before its end).
    void release() {
        HeapPause uncounted;
        m_share.reset();
    }

private:
    std::shared_ptr<RunShare> m_share;
};

} // namespace chai
