#pragma once
// The game's clock and date, how fast it runs and whether it is paused.

namespace sim {

struct ClockState {
    int hour = 12;
    int minute = 0;
    int second = 0;
    // As the date native takes them: first, second and third value.
    int day = 1;
    int month = 1;
    int year = 1899;
    float timeScale = 1.0f;
    // Whether the clock stands still (the pause native).
    bool paused = false;
};

} // namespace sim
