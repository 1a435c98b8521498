#include "host/ScreenText.h"

#include "host/HudNatives.h"
#include "host/ScriptHudNatives.h"

void DrawScreenText(const std::string& text, float x, float y, float scale) {
    SetGameTextScale(scale, scale);
    game::hud::SetTextColour(255, 255, 255, 255);
    SetGameTextCentre(false);
    SetGameTextEffect(0, 0, 0, 0, 0);
    game::hud::DisplayText(game::hud::MakeLiteralString(text.c_str()), x, y);
}
