#pragma once
// The small record behind the menu pictures' pulse and the settings icon's
// spin, which also holds the text and expiry of a timed notice (a failed save
// writes "Save Failed!" there).
#include <cstdint>

struct ScreenNotice {
    std::uint32_t expiry = 0;
    const char* text = nullptr;
    std::int32_t pulseAlpha = 255;
    std::int32_t spinAngle = 0;
    bool falling = false;
};

// The process's record, made on first use.
ScreenNotice& GetScreenNotice();

// One use of the pulse: the alpha turns at 255 and 100 and moves by 1.
void UseNoticePulse(ScreenNotice& notice);
// The spin angle moves on by one degree; the value after 180 is -179.
void AdvanceNoticeSpin(ScreenNotice& notice);
