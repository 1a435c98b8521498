#pragma once
// How much time entity scripts may take, and the clock it is read from. Only
// evaluation counts: a library function waiting for the game (a model, an
// animation, a scenario type) waits through WaitForGame, which the budgets
// do not see.
#include "chai/Limits.h"
#include "chai/RunClock.h"

#include <chrono>
#include <cstdint>
#include <optional>

struct ScriptTimeBounds {
    // Where script time is read. The game's steady clock; tests give a clock
    // they drive.
    const chai::RunClock* clock = &chai::steady_run_clock();
    // One run of one entity's script.
    std::chrono::milliseconds perRun = chai::frame_script_limits().max_time;
    // All entity scripts of one frame together: once spent, the rest of the
    // scripts run from where they stopped on the next frame.
    std::chrono::milliseconds perFrame{20};
};

// The bounds of this process. The clock and perRun go to an entity's engine
// when it is made (set them before any entity exists); perFrame is read
// every frame.
ScriptTimeBounds& ScriptTime();

// How long one run of an entity's script may wait for its engine's turn,
// which one of the script's async tasks may hold until its next look at its
// bounds: until ScriptTime().clock reads `until` (the end of the frame's
// script time); none: for as long as that takes.
struct TurnWait {
    std::optional<std::chrono::nanoseconds> until;
};

// scriptWait, with every script budget of the calling thread paused.
void WaitForGame(std::uint32_t milliseconds);
