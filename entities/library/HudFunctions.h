#pragma once
// Script functions that draw on the screen and the HUD: textures,
// rectangles, subtitles in a chosen font, world markers, blips, HUD sounds,
// hiding the HUD. Positions and sizes are fractions of the screen, colours
// 0 to 255.
#include "host/Vector3.h"

#include <string>

namespace scriptlib {

// Draws the sprite when its dictionary is loaded; otherwise requests the
// dictionary and draws nothing this time.
void DrawTexture(std::string dictionary, std::string texture, float x, float y, float width,
                 float height, float heading, int r, int g, int b, int a);
// A red marker of the type at the position for this frame.
void DrawMarker(int type, Vector3 position, bool rotate);
// A blip of the named style on the entity; the blip is not kept.
void AddBlip(std::string style, int entity);
void PlayHudSound(std::string sound, std::string soundSet);

// DrawSubtitle (text, x, y, scale, font) differs between the contexts; a font
// number outside the font table draws in the first font.
namespace ped {
// Font -1 draws the plain text without font markup; the markup is cut at
// 127 characters.
void DrawSubtitle(std::string text, float x, float y, float scale, int font);
} // namespace ped
namespace object {
// The text is made a colour text before it goes into the markup; the markup
// is cut at 3999 characters.
void DrawSubtitle(std::string text, float x, float y, float scale, int font);
} // namespace object

} // namespace scriptlib
