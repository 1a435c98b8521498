#include "menus/MainMenu.h"

#include "menus/CatalogueMenus.h"
#include "menus/HubMenus.h"
#include "menus/MapMenus.h"
#include "menus/MenuBuild.h"
#include "menus/SelectEntries.h"
#include "menus/SettingsMenu.h"
#include "menus/WorldSetupMenu.h"
#include "ui/InputState.h"

#include "editor_state/Editor.h"
#include "host/Raycast.h"

using menubuild::AddSubmenu;
using menubuild::PlainMenu;

Menu* BuildMainMenu(MenuManager& manager) {
    Menu* menu = PlainMenu(manager, "Kestrin");
    AddSubmenu(*menu, "New map", BuildOptionsMenu(manager));
    menu->AddItem(std::make_unique<MenuSaveSelect>("Save Map"));
    menu->AddItem(std::make_unique<CallLoadMapList>("Load map"));
    menu->AddItem(std::make_unique<MenuUnloadMap>("Unload map"));
    AddSubmenu(*menu, "Editor Settings", BuildSettingsMenu(manager));
    menu->AddItem(std::make_unique<MenuItemExit>("Exit"));
    return menu;
}

Menu* BuildOptionsMenu(MenuManager& manager) {
    Menu* menu = PlainMenu(manager, "Options");
    AddSubmenu(*menu, "Place objects", BuildCategoriesMenu(manager));
    AddSubmenu(*menu, "Place pickups", BuildPickupsMenu(manager));
    AddSubmenu(*menu, "Place / Modify effects", BuildEffectsHubMenu(manager));
    AddSubmenu(*menu, "Place / Modify lights", BuildLightningMenu(manager));
    // Sounds have no menu of their own yet: a second, identical light menu.
    AddSubmenu(*menu, "Place / Modify sounds", BuildLightningMenu(manager));
    AddSubmenu(*menu, "Place / Modify vehicles", BuildVehicleHubMenu(manager));
    AddSubmenu(*menu, "Place / Modify peds", BuildPedsHubMenu(manager));

    Menu* volumes = PlainMenu(manager, "Volumes");
    volumes->AddItem(std::make_unique<MenuObjectSelect>("Create Volume Box"));
    AddSubmenu(*menu, "Place / Modify volumes", volumes);

    AddSubmenu(*menu, "Set world variables", BuildWorldSetupMenu(manager));
    menu->AddItem(std::make_unique<MenuPlayerSpawn>("Set Player Spawn"));
    return menu;
}

void MenuItemExit::Activate() {
    Editor& editor = Editor::Get();
    if (EditorUI::InputState::Get().Busy())
        return;
    editor.Close();
}

void MenuPlayerSpawn::Activate() {
    Editor& editor = Editor::Get();
    const RayHit hit = RaycastFromCamera(100.0f, editor.cameraHandle);
    if (hit.hit == 0)
        return;
    editor.worldSettings->spawnPosition = hit.end;
    editor.returnPosition = hit.end;
    editor.spawnSet = true;
}
