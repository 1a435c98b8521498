#pragma once
// Typed wrappers of the text, drawing and sound natives.
#include "host/Vector3.h"

namespace game::hud {

// A game text made from a plain text; valid for the frame.
const char* MakeLiteralString(const char* text);
// A colour text made from a game text.
const char* MakeColourString(const char* gameText);
void DisplayText(const char* gameText, float x, float y);
void SetTextColour(int r, int g, int b, int a);
void DrawScreenRect(float x, float y, float width, float height, int r, int g, int b, int a);
void DrawSprite(const char* dictionary, const char* texture, float x, float y, float width,
                float height, float heading, int r, int g, int b, int a);
void DrawWorldMarker(GameHash type, float x, float y, float z, float size, int g, int b, int a,
                     int flag);
bool WorldToScreen(float x, float y, float z, float* screenX, float* screenY);
void PlayFrontendSound(const char* sound, const char* soundSet, int flag);

void DisplayHud(bool shown);
void ClearAllHelpMessages();
void StopSoundWithName(const char* sound, const char* soundSet);

} // namespace game::hud
