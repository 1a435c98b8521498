#include "menus/HubMenus.h"

#include "menus/CatalogueMenus.h"
#include "menus/EffectMenus.h"
#include "menus/GroupsMenu.h"
#include "menus/LightMenus.h"
#include "menus/MenuBuild.h"
#include "menus/PlacedPedsMenu.h"
#include "menus/SelectEntries.h"
#include "menus/VehicleMenus.h"

#include "catalogues/PedCategories.h"

using menubuild::AddSubmenu;
using menubuild::ListMenu;
using menubuild::PlainMenu;

Menu* BuildCategoriesMenu(MenuManager& manager) {
    Menu* menu = PlainMenu(manager, "Categories");
    AddSubmenu(*menu, "Construction items", BuildConstructionMenu(manager));
    AddSubmenu(*menu, "Props", BuildPropsMenu(manager));
    AddSubmenu(*menu, "Nature items", BuildNatureMenu(manager));
    AddSubmenu(*menu, "Fences", BuildFencesMenu(manager));
    AddSubmenu(*menu, "Interior", BuildInteriorMenu(manager));
    AddSubmenu(*menu, "Misc items", BuildMiscItemsMenu(manager));
    return menu;
}

Menu* BuildConstructionMenu(MenuManager& manager) {
    Menu* menu = ListMenu(manager, "Construction");
    AddSubmenu(*menu, "Doors", BuildDoorsMenu(manager));
    AddSubmenu(*menu, "Windows", BuildWindowsMenu(manager));
    AddSubmenu(*menu, "Gates", BuildGatesMenu(manager));
    return menu;
}

Menu* BuildPropsMenu(MenuManager& manager) {
    Menu* menu = PlainMenu(manager, "Props");
    AddSubmenu(*menu, "Lamps", BuildLampsMenu(manager));
    AddSubmenu(*menu, "Jail", BuildJailMenu(manager));
    AddSubmenu(*menu, "Train", BuildTrainPartsMenu(manager));
    AddSubmenu(*menu, "Signs", BuildSignsMenu(manager));
    return menu;
}

Menu* BuildNatureMenu(MenuManager& manager) {
    Menu* menu = PlainMenu(manager, "Nature");
    AddSubmenu(*menu, "Trees", BuildTreesMenu(manager));
    AddSubmenu(*menu, "Rocks", BuildRocksMenu(manager));
    AddSubmenu(*menu, "Plants", BuildPlantsMenu(manager));
    AddSubmenu(*menu, "Misc", BuildNatureMiscMenu(manager));
    return menu;
}

Menu* BuildInteriorMenu(MenuManager& manager) {
    Menu* menu = PlainMenu(manager, "Interior");
    AddSubmenu(*menu, "Chairs", BuildChairsMenu(manager));
    AddSubmenu(*menu, "Sofas", BuildSofasMenu(manager));
    AddSubmenu(*menu, "Furniture", BuildFurnitureMenu(manager));
    AddSubmenu(*menu, "Beds", BuildBedsMenu(manager));
    AddSubmenu(*menu, "Tables", BuildTablesMenu(manager));
    AddSubmenu(*menu, "Misc", BuildMiscItemsMenu(manager));
    return menu;
}

Menu* BuildEffectsHubMenu(MenuManager& manager) {
    Menu* menu = ListMenu(manager, "Effects");
    AddSubmenu(*menu, "Place new effect at pos", BuildEffectCatalogueMenu(manager));
    AddSubmenu(*menu, "Place new effect on entity", BuildEffectCatalogueMenu(manager));
    menu->AddItem(std::make_unique<CallEffectList>("Edit effects"));
    return menu;
}

Menu* BuildLightningMenu(MenuManager& manager) {
    Menu* menu = ListMenu(manager, "Lightning");
    menu->AddItem(std::make_unique<LightSelected>("Place new Light"));
    menu->AddItem(std::make_unique<CallLightningList>("Edit lights"));
    return menu;
}

Menu* BuildVehicleHubMenu(MenuManager& manager) {
    Menu* menu = ListMenu(manager, "Vehicle");
    AddSubmenu(*menu, "Place Vehicle", BuildVehicleModelsMenu(manager));
    menu->AddItem(std::make_unique<CallVehicleList>("Edit Vehicle"));
    return menu;
}

Menu* BuildPedsHubMenu(MenuManager& manager) {
    Menu* menu = ListMenu(manager, "Peds");
    AddSubmenu(*menu, "Place Ped", BuildPedTypesMenu(manager));
    AddSubmenu(*menu, "Modify Groups", BuildGroupsMenu(manager));
    menu->AddItem(std::make_unique<CallPedList>("Edit peds"));
    menu->AddItem(std::make_unique<DeleteAllPlacedPeds>("Delete all placed peds"));
    return menu;
}

Menu* BuildPedTypesMenu(MenuManager& manager) {
    Menu* menu = ListMenu(manager, "Ped types");
    AddSubmenu(*menu, "Animals", BuildAnimalsMenu(manager));
    for (const PedCategory& category : PedCategoryLists)
        AddSubmenu(*menu, std::string(category.Caption), BuildPedCategoryMenu(manager, category));
    return menu;
}

Menu* BuildAnimalsMenu(MenuManager& manager) {
    Menu* menu = ListMenu(manager, "Animals");
    AddSubmenu(*menu, "Birds", BuildBirdsMenu(manager));
    AddSubmenu(*menu, "Dogs", BuildDogsMenu(manager));
    AddSubmenu(*menu, "Fishes", BuildFishesMenu(manager));
    AddSubmenu(*menu, "Horses", BuildHorsesMenu(manager));
    AddSubmenu(*menu, "Predators", BuildPredatorsMenu(manager));
    AddSubmenu(*menu, "Other", BuildAllPedsMenu(manager));
    return menu;
}
