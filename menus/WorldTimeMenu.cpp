// "Time" and "IMAPS", the submenus of "World setup".
#include "menus/WorldSetupMenu.h"

#include "menus/MenuBuild.h"

#include "catalogues/MapAreas.h"
#include "editor_state/Editor.h"
#include "host/WorldNatives.h"
#include "host/WorldSetupNatives.h"

#include <string>

namespace {

GameHash AreaHash(const std::string& name) {
    return game::world::HashString(name.c_str());
}

} // namespace

EditorUI::Menu* BuildTimeMenu(EditorUI::MenuManager& manager) {
    EditorUI::Menu* menu = menubuild::PlainMenu(manager, "Time");
    menu->AddItem(std::make_unique<MenuItemTimeAdjust>("HOUR FORWARD", 1));
    menu->AddItem(std::make_unique<MenuItemTimeAdjust>("HOUR BACKWARD", -1));
    menu->Add(std::make_unique<MenuItemTimePause>("CLOCK PAUSED"))->value =
        Editor::Get().worldSettings->Time_Freezed;
    return menu;
}

EditorUI::Menu* BuildImapsMenu(EditorUI::MenuManager& manager) {
    EditorUI::Menu* menu = menubuild::PlainMenu(manager, "IMAPS");
    menu->entries.reserve(ImapNames.size());
    for (std::string_view name : ImapNames) {
        auto* entry = menu->Add(std::make_unique<MenuItemSetIMAP>(std::string(name)));
        entry->value = game::worldsetup::IsImapActive(AreaHash(entry->caption));
    }
    return menu;
}

void MenuItemTimeAdjust::Activate() {
    game::worldsetup::AddClockHours(hourDelta);
}

void MenuItemTimePause::Activate() {
    bool& paused = Editor::Get().worldSettings->Time_Freezed;
    paused = !paused;
    game::worldsetup::SetGameClockPaused(paused);
    value = paused;
}

void MenuItemTimePause::Refresh() {
    value = Editor::Get().worldSettings->Time_Freezed;
}

void MenuItemSetIMAP::Activate() {
    const GameHash area = AreaHash(caption);
    if (game::worldsetup::IsImapActive(area))
        game::worldsetup::RemoveImap(area);
    else
        game::worldsetup::RequestImap(area);
    value = game::worldsetup::IsImapActive(area);
}
