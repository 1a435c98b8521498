#include "host/ScreenNotice.h"

ScreenNotice& GetScreenNotice() {
    static ScreenNotice notice;
    return notice;
}

void UseNoticePulse(ScreenNotice& notice) {
    if (notice.pulseAlpha == 255)
        notice.falling = true;
    if (notice.pulseAlpha == 100)
        notice.falling = false;
    notice.pulseAlpha += notice.falling ? -1 : 1;
}

void AdvanceNoticeSpin(ScreenNotice& notice) {
    notice.spinAngle = notice.spinAngle >= 180 ? -179 : notice.spinAngle + 1;
}
