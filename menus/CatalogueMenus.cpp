#include "menus/CatalogueMenus.h"

#include "menus/MenuBuild.h"
#include "menus/SelectEntries.h"

#include "catalogues/ObjectCategories.h"
#include "catalogues/ObjectModels.h"
#include "catalogues/PedModels.h"
#include "catalogues/VehicleModels.h"
#include "files/Catalogues.h"

using menubuild::AddRows;
using menubuild::ListMenu;
using menubuild::PlainMenu;

namespace {

Menu* ObjectMenu(MenuManager& manager, std::string title, std::span<const std::string_view> names) {
    Menu* menu = ListMenu(manager, std::move(title));
    AddRows<MenuObjectSelect>(*menu, names);
    return menu;
}

template <class E>
Menu* AnimalMenu(MenuManager& manager, std::string title, std::span<const AnimalEntry> table) {
    Menu* menu = ListMenu(manager, std::move(title));
    menu->entries.reserve(table.size());
    for (const AnimalEntry& row : table)
        menu->AddItem(std::make_unique<E>(std::string(row.DisplayName)));
    return menu;
}

} // namespace

Menu* BuildDoorsMenu(MenuManager& m) {
    return ObjectMenu(m, "Doors", DoorModels);
}
Menu* BuildWindowsMenu(MenuManager& m) {
    return ObjectMenu(m, "Windows", WindowModels);
}
Menu* BuildGatesMenu(MenuManager& m) {
    return ObjectMenu(m, "Gates", GateModels);
}
Menu* BuildLampsMenu(MenuManager& m) {
    return ObjectMenu(m, "Lamps", LampModels);
}
Menu* BuildJailMenu(MenuManager& m) {
    return ObjectMenu(m, "Jail", JailModels);
}
Menu* BuildTrainPartsMenu(MenuManager& m) {
    return ObjectMenu(m, "Train parts", TrainPartModels);
}
Menu* BuildSignsMenu(MenuManager& m) {
    return ObjectMenu(m, "Signs", SignModels);
}
Menu* BuildTreesMenu(MenuManager& m) {
    return ObjectMenu(m, "Trees", TreeModels);
}
Menu* BuildRocksMenu(MenuManager& m) {
    return ObjectMenu(m, "Rocks", RockModels);
}
Menu* BuildPlantsMenu(MenuManager& m) {
    return ObjectMenu(m, "Plants", PlantModels);
}
Menu* BuildNatureMiscMenu(MenuManager& m) {
    return ObjectMenu(m, "Misc", NatureMiscModels);
}
Menu* BuildFencesMenu(MenuManager& m) {
    return ObjectMenu(m, "Fences", FenceModels);
}
Menu* BuildSofasMenu(MenuManager& m) {
    return ObjectMenu(m, "Sofas", SofaModels);
}
Menu* BuildFurnitureMenu(MenuManager& m) {
    return ObjectMenu(m, "Furniture", FurnitureModels);
}
Menu* BuildBedsMenu(MenuManager& m) {
    return ObjectMenu(m, "Beds", BedModels);
}
Menu* BuildTablesMenu(MenuManager& m) {
    return ObjectMenu(m, "Tables", TableModels);
}
Menu* BuildMiscItemsMenu(MenuManager& m) {
    return ObjectMenu(m, "Misc", ObjectModelCatalogue);
}

Menu* BuildChairsMenu(MenuManager& manager) {
    Menu* menu = PlainMenu(manager, "Chairs");
    AddRows<MenuObjectSelect>(*menu, ChairModels);
    return menu;
}

Menu* BuildVehicleModelsMenu(MenuManager& manager) {
    Menu* menu = ListMenu(manager, "Vehicles");
    AddRows<MenuVehicleSelect>(*menu, VehicleModelCatalogue);
    return menu;
}

Menu* BuildAllPedsMenu(MenuManager& manager) {
    Menu* menu = ListMenu(manager, "Peds");
    AddRows<MenuPedSelect>(*menu, PedModelCatalogue);
    return menu;
}

Menu* BuildPedCategoryMenu(MenuManager& manager, const PedCategory& category) {
    Menu* menu = ListMenu(manager, std::string(category.Title));
    AddRows<MenuPedSelect>(*menu, category.Names);
    return menu;
}

Menu* BuildFishesMenu(MenuManager& m) {
    return AnimalMenu<MenuFishSelect>(m, "Fishes", FishCatalogue);
}
Menu* BuildDogsMenu(MenuManager& m) {
    return AnimalMenu<MenuDogSelect>(m, "Dog", DogCatalogue);
}
Menu* BuildHorsesMenu(MenuManager& m) {
    return AnimalMenu<MenuHorseSelect>(m, "Horses", HorseCatalogue);
}
Menu* BuildPredatorsMenu(MenuManager& m) {
    return AnimalMenu<MenuPreadtorSelect>(m, "Predators", PredatorCatalogue);
}
Menu* BuildBirdsMenu(MenuManager& m) {
    return AnimalMenu<MenuBirdSelect>(m, "Birds", BirdCatalogue);
}

Menu* BuildPickupsMenu(MenuManager& manager) {
    LoadPickupCatalogue();
    Menu* menu = ListMenu(manager, "Pickups");
    for (const PickupCatalogueEntry& entry : PickupCatalogue)
        menu->AddItem(std::make_unique<MenuPickupSelect>(entry.DisplayName));
    return menu;
}

Menu* BuildEffectCatalogueMenu(MenuManager& manager) {
    Menu* menu = ListMenu(manager, "Effects");
    LoadEffectCatalogue();
    for (const EffectCatalogueEntry& entry : EffectCatalogue)
        menu->AddItem(std::make_unique<MenuEffectSelect>(entry.DisplayName));
    return menu;
}
