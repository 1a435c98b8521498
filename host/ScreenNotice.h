#pragma once
// The pulse and spin of the menu pictures, and a timed notice text (a failed
// save writes "Save Failed!" there). Created on first use, kept for the
// process.
#include <cstdint>

struct ScreenNotice {
    std::uint32_t expiry = 0;
    const char* text = nullptr;
    std::int32_t pulseAlpha = 255; // between 100 and 255
    std::int32_t spinAngle = 0;    // -179 to 180 degrees
    bool falling = false;

    // One use of the pulse: turns at 255 and 100, then moves alpha by 1.
    void Pulse();
    // +1 degree; the value after 180 is -179.
    void Spin();
};

ScreenNotice& GetScreenNotice();
