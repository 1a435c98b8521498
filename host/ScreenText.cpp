#include "host/ScreenText.h"

#include "host/HudNatives.h"
#include "host/NativeInvoke.h"

using native::Invoke;

void DrawScreenText(const std::string& text, float x, float y, float scale) {
    Invoke(0x4170B650590B3B00, scale, scale);
    SetTextColour(255, 255, 255, 255);
    Invoke(0xBE5261939FBECB8C, 0);
    Invoke(0x1BE39DBAA7263CA5, 0, 0, 0, 0, 0);
    DisplayText(MakeLiteralString(text.c_str()), x, y);
}
