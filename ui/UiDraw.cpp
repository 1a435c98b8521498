#include "ui/UiDraw.h"

#include "host/HudNatives.h"
#include "host/NativeInvoke.h"

#include <algorithm>
#include <cstdio>

namespace EditorUI {

namespace {

constexpr std::uint64_t kTextScaleNative = 0x4170B650590B3B00;
constexpr std::uint64_t kTextCentreNative = 0xBE5261939FBECB8C;
constexpr std::uint64_t kTextEffectNative = 0x1BE39DBAA7263CA5;
constexpr std::uint64_t kPrepareSoundNative = 0x0F2A2175734926D8;
constexpr std::size_t kFontTextLimit = 4000;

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
    DrawPlainText(text.c_str(), x, y);
}

void DrawPlainText(const char* text, float x, float y) {
    DisplayText(MakeLiteralString(text), x, y);
}

namespace {
// Writes the font text into `out` as far as `size` allows; the length it
// would have had uncut, or a negative number when it cannot be made.
int WriteFontText(char* out, std::size_t size, const std::string& text, const char* font) {
    const char* coloured = MakeColourString(MakeLiteralString(text.c_str()));
    return std::snprintf(out, size, "<font face=\"%s\">%s</font>", font,
                         coloured == nullptr ? "" : coloured);
}
} // namespace

std::string FontText(const std::string& text, const char* font, std::size_t limit) {
    if (limit == 0)
        return {};
    if (limit <= kFontTextLimit) {
        char buffer[kFontTextLimit];
        return FontTextInto(buffer, limit, text, font);
    }
    std::string out(limit, '\0');
    const int written = WriteFontText(out.data(), out.size(), text, font);
    out.resize(written < 0 ? 0 : std::min(static_cast<std::size_t>(written), limit - 1));
    return out;
}

const char* FontTextInto(char* out, std::size_t size, const std::string& text, const char* font) {
    if (size == 0)
        return out;
    if (WriteFontText(out, size, text, font) < 0)
        out[0] = '\0';
    return out;
}

void DrawFontText(const std::string& text, const char* font, float x, float y) {
    char buffer[kFontTextLimit];
    DrawPlainText(FontTextInto(buffer, sizeof buffer, text, font), x, y);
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
