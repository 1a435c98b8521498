#include "editor/MainMenuBackdrop.h"

#include "editor_state/Editor.h"
#include "host/ScreenText.h"
#include "ui/UiDraw.h"

namespace EditorUI {

std::string CurrentMapLine(std::string_view mapName) {
    const std::size_t slash = mapName.find_last_of("/\\");
    std::string_view shown = slash == std::string_view::npos ? mapName : mapName.substr(slash + 1);
    return "Current Map: " + std::string(shown.empty() ? "None" : shown);
}

void MainMenu::Draw() {
    DrawMenuSprite("mp_lobby_textures", "scoreboard_bg_1a", 0.155f, 0.05f, 0.3f, 1.55f,
                   {15, 0, 0, 245});
    DrawMenuSprite("menu_textures", "crafting_highlight_b", 0.155f, 0.75f, 0.28f, 0.008f,
                   {255, 255, 255, 255});
    DrawMenuSprite("generic_textures", "title_divider", 0.219f, 0.74f, 0.005f, 0.025f,
                   {255, 255, 255, 255});
    DrawScreenText(FontText(CurrentMapLine(Editor::Get().currentMapName), kFontCreditNames), 0.019f,
                   0.725f, 0.3f);
    DrawScreenText(kVersionLine, 0.233f, 0.725f, 0.3f);
}

} // namespace EditorUI
