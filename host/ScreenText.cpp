#include "host/ScreenText.h"

#include "host/HudNatives.h"
#include "host/ScriptHudNatives.h"

void DrawScreenText(const std::string& text, float x, float y, float scale) {
    game::hud::SetGameTextScale(scale, scale);
    game::hud::SetTextColour(255, 255, 255, 255);
    game::hud::SetGameTextCentre(false);
    game::hud::SetGameTextEffect(0, 0, 0, 0, 0);
    game::hud::DisplayText(game::hud::MakeLiteralString(text.c_str()), x, y);
}
