#include "entities/library/HudFunctions.h"

#include "entities/ScriptSupport.h"
#include "host/HudNatives.h"
#include "host/ScriptHudNatives.h"
#include "host/WorldNatives.h"

#include <cstddef>
#include <cstdio>
#include <vector>

namespace scriptlib {
namespace {

constexpr std::size_t kPedMarkupBuffer = 128;
constexpr std::size_t kObjectMarkupBuffer = 4000;
constexpr int kPlainTextFont = -1;

// The subtitle text state: white, centred, outlined.
void SetSubtitleStyle(float scale) {
    game::hud::SetGameTextScale(0.0f, scale);
    game::hud::SetTextColour(255, 255, 255, 255);
    game::hud::SetGameTextCentre(true);
    game::hud::SetGameTextEffect(25, 255, 0, 0, 255);
}

// The text in the font's markup, cut to fit a buffer of `size` characters
// with its terminating zero. A game text the game did not hand out reads as
// empty.
std::string FontMarkup(const char* font, const char* text, std::size_t size) {
    std::vector<char> buffer(size, '\0');
    std::snprintf(buffer.data(), buffer.size(), "<font face=\"%s\">%s</font>", font,
                  text == nullptr ? "" : text);
    return buffer.data();
}

// The font of a number from the script font table; a number outside the
// table gives the first font, so a script's typo still draws readable text.
const char* SubtitleFont(int number) {
    return ScriptFontName(number).value_or(*ScriptFontName(0)).data();
}

} // namespace

void DrawTexture(std::string dictionary, std::string texture, float x, float y, float width,
                 float height, float heading, int r, int g, int b, int a) {
    if (TextureDictReady(dictionary))
        game::hud::DrawSprite(dictionary.c_str(), texture.c_str(), x, y, width, height, heading, r,
                              g, b, a);
}

void DrawMarker(int type, Vector3 position, bool rotate) {
    game::hud::DrawWorldMarker(type, position.x, position.y, position.z, 0.0f, 5, 5, 150,
                               rotate ? 1 : 0);
}

void AddBlip(std::string style, int entity) {
    game::hud::AddBlipForEntity(game::world::HashString(style.c_str()), entity);
}

void PlayHudSound(std::string sound, std::string soundSet) {
    game::hud::PlayFrontendSound(sound.c_str(), soundSet.c_str(), 0);
}

namespace ped {

void DrawSubtitle(std::string text, float x, float y, float scale, int font) {
    if (font == kPlainTextFont) {
        SetSubtitleStyle(scale);
        game::hud::DisplayText(game::hud::MakeLiteralString(text.c_str()), x, y);
        return;
    }
    const char* fontName = SubtitleFont(font);
    SetSubtitleStyle(scale);
    std::string markup = FontMarkup(fontName, text.c_str(), kPedMarkupBuffer);
    game::hud::DisplayText(
        game::hud::MakeColourString(game::hud::MakeLiteralString(markup.c_str())), x, y);
}

} // namespace ped

namespace object {

void DrawSubtitle(std::string text, float x, float y, float scale, int font) {
    const char* fontName = SubtitleFont(font);
    const char* coloured = game::hud::MakeColourString(game::hud::MakeLiteralString(text.c_str()));
    std::string markup = FontMarkup(fontName, coloured, kObjectMarkupBuffer);
    SetSubtitleStyle(scale);
    game::hud::DisplayText(game::hud::MakeLiteralString(markup.c_str()), x, y);
}

} // namespace object

} // namespace scriptlib
