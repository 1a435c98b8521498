#include "ui/UiDraw.h"

#include "host/HudNatives.h"
#include "host/NativeInvoke.h"

#include <cstdio>
#include <vector>

namespace EditorUI {

namespace {

constexpr std::uint64_t kTextScaleNative = 0x4170B650590B3B00;
constexpr std::uint64_t kTextCentreNative = 0xBE5261939FBECB8C;
constexpr std::uint64_t kTextEffectNative = 0x1BE39DBAA7263CA5;
constexpr std::uint64_t kPrepareSoundNative = 0x0F2A2175734926D8;

} // namespace

void SetTextScale(float x, float y) {
    native::Invoke(kTextScaleNative, x, y);
}

void SetTextCentre(bool centred) {
    native::Invoke(kTextCentreNative, centred ? 1 : 0);
}

void SetTextEffect(int a, int b, int c, int d, int e) {
    native::Invoke(kTextEffectNative, a, b, c, d, e);
}

void SetTextRgba(Rgba colour) {
    SetTextColour(colour.r, colour.g, colour.b, colour.a);
}

void DrawPlainText(const std::string& text, float x, float y) {
    DisplayText(MakeLiteralString(text.c_str()), x, y);
}

std::string FontText(const std::string& text, const char* font, std::size_t limit) {
    const char* coloured = MakeColourString(MakeLiteralString(text.c_str()));
    std::vector<char> buffer(limit);
    std::snprintf(buffer.data(), buffer.size(), "<font face=\"%s\">%s</font>", font,
                  coloured == nullptr ? "" : coloured);
    return buffer.data();
}

void DrawFontText(const std::string& text, const char* font, float x, float y) {
    DrawPlainText(FontText(text, font), x, y);
}

void DrawMenuSprite(const char* dictionary, const char* texture, float x, float y, float width,
                    float height, Rgba colour) {
    DrawSprite(dictionary, texture, x, y, width, height, 0.0f, colour.r, colour.g, colour.b,
               colour.a);
}

void DrawRect(float x, float y, float width, float height, Rgba colour) {
    DrawScreenRect(x, y, width, height, colour.r, colour.g, colour.b, colour.a);
}

void PlayMenuSound() {
    native::Invoke(kPrepareSoundNative, "NAV_RIGHT", "HUD_SHOP_SOUNDSET");
    PlayFrontendSound("NAV_RIGHT", "HUD_SHOP_SOUNDSET", 1);
}

void DrawHelpLine(const std::string& text) {
    SetTextScale(0.32f, 0.32f);
    SetTextRgba({255, 255, 255, 255});
    SetTextCentre(false);
    SetTextEffectNone();
    DrawPlainText(text, 0.155f, 0.4f);
}

} // namespace EditorUI
