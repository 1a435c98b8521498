#pragma once
// The drawing steps every menu entry and window is made of: the text state
// natives, texts (plain or in a game font), sprites and rectangles.
#include "ui/MenuItemKind.h"

#include <string>

namespace EditorUI {

// Game fonts of the styled texts.
inline constexpr const char* kFontChalk = "$chalk";
inline constexpr const char* kFontSocialClub = "$SOCIAL_CLUB_COND_REG";
inline constexpr const char* kFontCreditNames = "$creditNames";

// Text-scale native: two floats.
void SetTextScale(float x, float y);
// Text-centring native: true centres the text on x, false starts it at x.
void SetTextCentre(bool centred);
// Text-effect native: five integers.
void SetTextEffect(int a, int b, int c, int d, int e);
// The effect of entry captions, window messages and the card.
inline void SetTextEffectOutline() {
    SetTextEffect(25, 255, 0, 0, 255);
}
inline void SetTextEffectNone() {
    SetTextEffect(0, 0, 0, 0, 0);
}
void SetTextRgba(Rgba colour);

// Draws a text as a game text at (x, y) with the text state set before.
void DrawPlainText(const std::string& text, float x, float y);
void DrawPlainText(const char* text, float x, float y);
// The text made a game text, then a colour text, then written into
// "<font face=\"F\">...</font>"; at most `limit` characters.
std::string FontText(const std::string& text, const char* font, std::size_t limit = 4000);
// FontText written into `out` (`size` bytes with the terminating zero, at
// most 4000); returns `out`.
const char* FontTextInto(char* out, std::size_t size, const std::string& text, const char* font);
// FontText drawn as a game text at (x, y), without taking memory.
void DrawFontText(const std::string& text, const char* font, float x, float y);

// Entry, bar and window sprites: DrawSprite with heading 0.
void DrawMenuSprite(const char* dictionary, const char* texture, float x, float y, float width,
                    float height, Rgba colour);
void DrawRect(float x, float y, float width, float height, Rgba colour);

// The menu's click sound: played on accept, back, up and down, and when the
// editor opens.
void PlayMenuSound();
// The one-line help under the main menu.
void DrawHelpLine(const std::string& text);

} // namespace EditorUI
