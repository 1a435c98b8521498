#include "ui/UiDraw.h"

#include "host/HudNatives.h"
#include "host/ScriptHudNatives.h"

#include <algorithm>
#include <cstdio>

namespace EditorUI {

namespace {

constexpr std::size_t kFontTextLimit = 4000;

} // namespace

void SetTextScale(float x, float y) {
    game::hud::SetGameTextScale(x, y);
}

void SetTextCentre(bool centred) {
    game::hud::SetGameTextCentre(centred);
}

void SetTextEffect(int a, int b, int c, int d, int e) {
    game::hud::SetGameTextEffect(a, b, c, d, e);
}

void SetTextRgba(Rgba colour) {
    game::hud::SetTextColour(colour.r, colour.g, colour.b, colour.a);
}

void DrawPlainText(const std::string& text, float x, float y) {
    DrawPlainText(text.c_str(), x, y);
}

void DrawPlainText(const char* text, float x, float y) {
    game::hud::DisplayText(game::hud::MakeLiteralString(text), x, y);
}

namespace {
// Writes the font text into `out` as far as `size` allows; the length it
// would have had uncut, or a negative number when it cannot be made.
int WriteFontText(char* out, std::size_t size, const std::string& text, const char* font) {
    const char* coloured = game::hud::MakeColourString(game::hud::MakeLiteralString(text.c_str()));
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
    game::hud::DrawSprite(dictionary, texture, x, y, width, height, 0.0f, colour.r, colour.g,
                          colour.b, colour.a);
}

void DrawRect(float x, float y, float width, float height, Rgba colour) {
    game::hud::DrawScreenRect(x, y, width, height, colour.r, colour.g, colour.b, colour.a);
}

void PlayMenuSound() {
    game::hud::StopSoundWithName("NAV_RIGHT", "HUD_SHOP_SOUNDSET");
    game::hud::PlayFrontendSound("NAV_RIGHT", "HUD_SHOP_SOUNDSET", 1);
}

void DrawHelpLine(const std::string& text) {
    SetTextScale(0.32f, 0.32f);
    SetTextRgba({255, 255, 255, 255});
    SetTextCentre(false);
    SetTextEffectNone();
    DrawPlainText(text, 0.155f, 0.4f);
}

} // namespace EditorUI
