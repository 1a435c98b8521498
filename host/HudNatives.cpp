#include "host/HudNatives.h"

#include "host/NativeInvoke.h"

using native::Invoke;

namespace game::hud {

const char* MakeLiteralString(const char* text) {
    return Invoke<const char*>(0xFA925AC00EB830B9, 10, "LITERAL_STRING", text);
}

const char* MakeColourString(const char* gameText) {
    return Invoke<const char*>(0xFA925AC00EB830B9, 42, "COLOR_STRING", 0, gameText);
}

void DisplayText(const char* gameText, float x, float y) {
    Invoke(0xD79334A4BB99BAD1, gameText, x, y);
}

void SetTextColour(int r, int g, int b, int a) {
    Invoke(0x50A41AD966910F03, r, g, b, a);
}

void DrawScreenRect(float x, float y, float width, float height, int r, int g, int b, int a) {
    Invoke(0x405224591DF02025, x, y, width, height, r, g, b, a, 0, 0);
}

void DrawSprite(const char* dictionary, const char* texture, float x, float y, float width,
                float height, float heading, int r, int g, int b, int a) {
    Invoke(0xC9884ECADE94CB34, dictionary, texture, x, y, width, height, heading, r, g, b, a, 0);
}

void DrawWorldMarker(GameHash type, float x, float y, float z, float size, int g, int b, int a,
                     int flag) {
    Invoke(0x2A32FAA57B937173, type, x, y, z, size, 0, 0, 0, 0, 0, 1.0f, 1.0f, 0.9f, 255, g, b, a,
           0, 0, 2, flag, 0, 0, 0);
}

bool WorldToScreen(float x, float y, float z, float* screenX, float* screenY) {
    return Invoke<bool>(0xCB50D7AFCC8B0EC6, x, y, z, screenX, screenY);
}

void PlayFrontendSound(const char* sound, const char* soundSet, int flag) {
    Invoke(0x67C540AA08E4A6F5, sound, soundSet, flag, 0);
}

void DisplayHud(bool shown) {
    Invoke(0xD63FE3AF9FB3D53F, shown);
}

void ClearAllHelpMessages() {
    Invoke(0x916ED8321F087059);
}

void StopSoundWithName(const char* sound, const char* soundSet) {
    Invoke(0x0F2A2175734926D8, sound, soundSet);
}

} // namespace game::hud
