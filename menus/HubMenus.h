#pragma once
// The hub menus between the main menu and the catalogue menus. Each builder
// builds its submenus first, registers its menu and returns it.
#include "ui/Menu.h"
#include "ui/MenuManager.h"

using EditorUI::Menu;
using EditorUI::MenuManager;

Menu* BuildCategoriesMenu(MenuManager& manager);
Menu* BuildConstructionMenu(MenuManager& manager);
Menu* BuildPropsMenu(MenuManager& manager);
Menu* BuildNatureMenu(MenuManager& manager);
Menu* BuildInteriorMenu(MenuManager& manager);
Menu* BuildEffectsHubMenu(MenuManager& manager);
Menu* BuildLightningMenu(MenuManager& manager);
Menu* BuildVehicleHubMenu(MenuManager& manager);
Menu* BuildPedsHubMenu(MenuManager& manager);
Menu* BuildPedTypesMenu(MenuManager& manager);
Menu* BuildAnimalsMenu(MenuManager& manager);
