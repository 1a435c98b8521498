#include "host/ScreenNotice.h"

#include <memory>

void ScreenNotice::Pulse() {
    if (pulseAlpha == 255)
        falling = true;
    if (pulseAlpha == 100)
        falling = false;
    pulseAlpha += falling ? -1 : 1;
}

void ScreenNotice::Spin() {
    spinAngle = spinAngle == 180 ? -179 : spinAngle + 1;
}

ScreenNotice& GetScreenNotice() {
    static std::unique_ptr<ScreenNotice> notice = std::make_unique<ScreenNotice>();
    return *notice;
}
