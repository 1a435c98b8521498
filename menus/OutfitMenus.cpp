#include "menus/OutfitMenus.h"

#include "host/MapNatives.h"
#include "menus/EditPedEntries.h"

#include "catalogues/ClothingTables.h"
#include "catalogues/OutfitPresets.h"
#include "editor_state/Editor.h"
#include "entities/pPed.h"
#include "host/PedNatives.h"

#include <algorithm>
#include <array>
#include <memory>

using EditorUI::Menu;
using EditorUI::MenuManager;
namespace {

struct ComponentMenu {
    const char* caption; // of the row in "Ped Outfit"
    ClothingComponent component;
};

// "Ped Outfit" rows after "Presets", in order.
constexpr std::array<ComponentMenu, 12> kComponentMenus{{
    {"Hats", ClothingComponent::Hat},
    {"Gloves", ClothingComponent::Gloves},
    {"Hair", ClothingComponent::Hair},
    {"Pants", ClothingComponent::Pants},
    {"Boots", ClothingComponent::Boots},
    {"Coat", ClothingComponent::Coat},
    {"Badges", ClothingComponent::Badge},
    {"Masks", ClothingComponent::Mask},
    {"Shirt", ClothingComponent::Shirt},
    {"Chaps", ClothingComponent::Chaps},
    {"Vests", ClothingComponent::Vest},
    {"Gunbelts", ClothingComponent::Gunbelt},
}};

Menu* Transient(MenuManager& manager, std::unique_ptr<EditorUI::MenuItemBase> title,
                const Menu* partOf) {
    return manager.RegisterTransient(std::make_unique<Menu>(std::move(title)), partOf);
}

std::unique_ptr<ClothingComponentEntry> ComponentEntry(ClothingComponent component,
                                                       std::string caption) {
    switch (component) {
    case ClothingComponent::Hat:
        return std::make_unique<SetHatComponent>(std::move(caption));
    case ClothingComponent::Mask:
        return std::make_unique<SetMaskComponent>(std::move(caption));
    case ClothingComponent::Gloves:
        return std::make_unique<SetGloveComponent>(std::move(caption));
    case ClothingComponent::Hair:
        return std::make_unique<SetHairComponent>(std::move(caption));
    case ClothingComponent::Badge:
        return std::make_unique<SetBadgeComponent>(std::move(caption));
    case ClothingComponent::Pants:
        return std::make_unique<SetPantsComponent>(std::move(caption));
    case ClothingComponent::Boots:
        return std::make_unique<SetBootComponent>(std::move(caption));
    case ClothingComponent::Coat:
        return std::make_unique<SetCoatComponent>(std::move(caption));
    case ClothingComponent::Shirt:
        return std::make_unique<SetShirtComponent>(std::move(caption));
    case ClothingComponent::Chaps:
        return std::make_unique<SetShapComponent>(std::move(caption));
    case ClothingComponent::Vest:
        return std::make_unique<SetvestComponent>(std::move(caption));
    case ClothingComponent::Gunbelt:
        break;
    }
    return std::make_unique<SetGunbeltComponent>(std::move(caption));
}

} // namespace

SetHatComponent::SetHatComponent(std::string caption)
    : ClothingComponentEntry(std::move(caption), ClothingComponent::Hat, &pPed::Hat) {}
SetMaskComponent::SetMaskComponent(std::string caption)
    : ClothingComponentEntry(std::move(caption), ClothingComponent::Mask, &pPed::Mask) {}
SetGloveComponent::SetGloveComponent(std::string caption)
    : ClothingComponentEntry(std::move(caption), ClothingComponent::Gloves, &pPed::Gloves) {}
SetHairComponent::SetHairComponent(std::string caption)
    : ClothingComponentEntry(std::move(caption), ClothingComponent::Hair, &pPed::Hair) {}
SetBadgeComponent::SetBadgeComponent(std::string caption)
    : ClothingComponentEntry(std::move(caption), ClothingComponent::Badge, &pPed::Badge) {}
SetPantsComponent::SetPantsComponent(std::string caption)
    : ClothingComponentEntry(std::move(caption), ClothingComponent::Pants, &pPed::Pants) {}
SetBootComponent::SetBootComponent(std::string caption)
    : ClothingComponentEntry(std::move(caption), ClothingComponent::Boots, &pPed::Boots) {}
SetCoatComponent::SetCoatComponent(std::string caption)
    : ClothingComponentEntry(std::move(caption), ClothingComponent::Coat, &pPed::Coat) {}
SetShirtComponent::SetShirtComponent(std::string caption)
    : ClothingComponentEntry(std::move(caption), ClothingComponent::Shirt, &pPed::Shirt) {}
SetShapComponent::SetShapComponent(std::string caption)
    : ClothingComponentEntry(std::move(caption), ClothingComponent::Chaps, &pPed::Chaps) {}
SetvestComponent::SetvestComponent(std::string caption)
    : ClothingComponentEntry(std::move(caption), ClothingComponent::Vest, &pPed::Vest) {}
SetGunbeltComponent::SetGunbeltComponent(std::string caption)
    : ClothingComponentEntry(std::move(caption), ClothingComponent::Gunbelt, &pPed::Gunbelt) {}

void ClothingComponentEntry::Activate() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr)
        return;
    const ClothingTable table = ClothingTableFor(component_);
    const Handle handle = ped->handle;
    for (const ClothingItem* row : ClothingRowsNamed(table.Rows, caption)) {
        ped->*field_ = static_cast<std::int32_t>(row->ItemHash);
        game::ped::ApplyShopItemToPed(handle, row->ItemHash, true, AppliedFlag(table, *row));
        game::ped::RefreshPedOutfit(handle);
    }
}

void SetPreset::Activate() {
    pPed* ped = SelectedPedRecord();
    if (ped == nullptr)
        return;
    if (const OutfitPreset* preset = FindOutfitPreset(caption)) {
        game::map::ApplyOutfitPreset(ped->handle, preset->PresetNumber);
        ped->Preset = preset->PresetNumber;
    }
}

Menu* BuildPresetsMenu(MenuManager& manager, const Menu* partOf) {
    Menu* menu =
        Transient(manager, std::make_unique<EditorUI::MenuItemListTitle>("Presets"), partOf);
    menu->entries.reserve(OutfitPresets.size());
    for (const OutfitPreset& preset : OutfitPresets)
        menu->AddItem(std::make_unique<SetPreset>(std::string(preset.Name)));
    return menu;
}

Menu* BuildComponentMenu(MenuManager& manager, ClothingComponent component, const Menu* partOf) {
    const ClothingTable table = ClothingTableFor(component);
    Menu* menu = Transient(
        manager, std::make_unique<EditorUI::MenuItemListTitle>(std::string(table.Title)), partOf);
    const std::vector<std::string_view> names = ListedClothingNames(table);
    menu->entries.reserve(names.size());
    for (std::string_view name : names)
        menu->AddItem(ComponentEntry(component, std::string(name)));
    return menu;
}

Menu* BuildPedOutfitMenu(MenuManager& manager, const Menu* partOf) {
    Editor::Get().propertyMenuOpen.ped = true;
    Menu* menu =
        Transient(manager, std::make_unique<EditorUI::MenuItemTitle>("Ped Outfit"), partOf);
    const Menu* group = partOf != nullptr ? partOf : menu;
    menu->AddItem(
        std::make_unique<EditorUI::MenuItemMenu>("Presets", BuildPresetsMenu(manager, group)));
    for (const ComponentMenu& row : kComponentMenus)
        menu->AddItem(std::make_unique<EditorUI::MenuItemMenu>(
            row.caption, BuildComponentMenu(manager, row.component, group)));
    return menu;
}

bool IsOutfitMenuTitle(const std::string& title) {
    static constexpr std::array<std::string_view, 14> kTitles{
        "Ped Outfit", "Hats",  "Gloves", "Hair",  "Pants", "Boots",   "Coats",
        "Badges",     "Masks", "Shirts", "Chaps", "Vests", "Presets", "Gunbelts"};
    return std::find(kTitles.begin(), kTitles.end(), title) != kTitles.end();
}
