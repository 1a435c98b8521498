#pragma once
// The main menu "Kestrin" and the whole static tree under it, built once when
// the main loop starts and kept for the life of the process.
#include "ui/Menu.h"
#include "ui/MenuItems.h"
#include "ui/MenuManager.h"

using EditorUI::Menu;
using EditorUI::MenuManager;

// Builds and registers every menu of the static tree, depth first, and
// returns the main menu.
Menu* BuildMainMenu(MenuManager& manager);
// "Options", with "Volumes" built inside it.
Menu* BuildOptionsMenu(MenuManager& manager);

// "Exit": closes the editor (unless busy); the main loop then pops the main menu.
class MenuItemExit : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// "Set Player Spawn": the point the camera looks at, within 100 units,
// becomes the map's spawn point and where the player is put on closing.
class MenuPlayerSpawn : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};
