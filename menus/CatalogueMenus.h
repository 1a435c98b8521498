#pragma once
// The catalogue menus of the static tree: one select row per row of a
// built-in table or of the pickup and effect catalogue files, in table
// order, duplicates included. Each builder registers its menu and returns it.
#include "ui/Menu.h"
#include "ui/MenuManager.h"

#include "catalogues/PedCategories.h"

using EditorUI::Menu;
using EditorUI::MenuManager;

// Object categories.
Menu* BuildDoorsMenu(MenuManager& manager);
Menu* BuildWindowsMenu(MenuManager& manager);
Menu* BuildGatesMenu(MenuManager& manager);
Menu* BuildLampsMenu(MenuManager& manager);
Menu* BuildJailMenu(MenuManager& manager);
Menu* BuildTrainPartsMenu(MenuManager& manager);
Menu* BuildSignsMenu(MenuManager& manager);
Menu* BuildTreesMenu(MenuManager& manager);
Menu* BuildRocksMenu(MenuManager& manager);
Menu* BuildPlantsMenu(MenuManager& manager);
Menu* BuildNatureMiscMenu(MenuManager& manager);
Menu* BuildFencesMenu(MenuManager& manager);
Menu* BuildChairsMenu(MenuManager& manager); // the one without a counter
Menu* BuildSofasMenu(MenuManager& manager);
Menu* BuildFurnitureMenu(MenuManager& manager);
Menu* BuildBedsMenu(MenuManager& manager);
Menu* BuildTablesMenu(MenuManager& manager);
// "Misc": every object model; each call builds a menu of its own.
Menu* BuildMiscItemsMenu(MenuManager& manager);

// Vehicles, peds and animals.
Menu* BuildVehicleModelsMenu(MenuManager& manager);
Menu* BuildAllPedsMenu(MenuManager& manager);
Menu* BuildPedCategoryMenu(MenuManager& manager, const PedCategory& category);
Menu* BuildFishesMenu(MenuManager& manager);
Menu* BuildDogsMenu(MenuManager& manager); // titled "Dog"
Menu* BuildHorsesMenu(MenuManager& manager);
Menu* BuildPredatorsMenu(MenuManager& manager);
Menu* BuildBirdsMenu(MenuManager& manager);

// From the files: the pickup menu reads Pickups.xml again before it is made,
// the effect menu reads effects.xml again after its title is registered.
Menu* BuildPickupsMenu(MenuManager& manager);
Menu* BuildEffectCatalogueMenu(MenuManager& manager);
