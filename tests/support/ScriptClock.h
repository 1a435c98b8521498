#pragma once
// Entity scripts in the editor's tests read their time from the simulated
// game's clock, which moves with frames and waits and never with how fast
// the machine is. A test that wants time to pass while a script evaluates
// gives a step that every reading adds.
#include "chai/RunClock.h"

#include <chrono>
#include <cstdint>
#include <mutex>

namespace testsupport {

class SimScriptClock final : public chai::RunClock {
public:
    std::chrono::nanoseconds now() const override;
    // The time the clock read last, all of it the work of whichever thread
    // asks: reading it moves nothing.
    std::chrono::nanoseconds thread_time() const override;
    // Added at every reading (the interpreter reads the clock every few
    // thousand steps); zero stops it again.
    void SetStepPerReading(std::chrono::nanoseconds step);

private:
    mutable std::mutex m_mutex;
    mutable bool m_started = false;
    mutable std::uint32_t m_lastTick = 0;
    mutable std::chrono::nanoseconds m_now{0};
    std::chrono::nanoseconds m_step{0};
};

// The clock every test program's ScriptTime() reads.
SimScriptClock& ScriptClock();

// Sets a step for the life of the scope.
class ScriptClockStep {
public:
    explicit ScriptClockStep(std::chrono::nanoseconds step) {
        ScriptClock().SetStepPerReading(step);
    }
    ~ScriptClockStep() { ScriptClock().SetStepPerReading(std::chrono::nanoseconds{0}); }
    ScriptClockStep(const ScriptClockStep&) = delete;
    ScriptClockStep& operator=(const ScriptClockStep&) = delete;
};

} // namespace testsupport
