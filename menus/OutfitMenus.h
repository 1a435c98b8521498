#pragma once
// "Ped Outfit" and its component and preset menus, built with "Edit Ped".
// An item row puts on the selected placed ped every item of its table that
// bears its caption, in table order, and keeps the last one's hash in the
// ped's record.
#include "ui/Menu.h"
#include "ui/MenuItems.h"
#include "ui/MenuManager.h"

#include "catalogues/ClothingItem.h"

#include <cstdint>
#include <string>

class pPed;

// The record field a component keeps its item hash in.
using OutfitField = std::int32_t pPed::*;

class ClothingComponentEntry : public EditorUI::MenuItemDefault {
public:
    ClothingComponentEntry(std::string caption, ClothingComponent component, OutfitField field)
        : MenuItemDefault(std::move(caption)), component_(component), field_(field) {}
    void Activate() override;

private:
    ClothingComponent component_;
    OutfitField field_;
};

// One class per component, as the menus name them.
class SetHatComponent : public ClothingComponentEntry {
public:
    explicit SetHatComponent(std::string caption);
};
class SetMaskComponent : public ClothingComponentEntry {
public:
    explicit SetMaskComponent(std::string caption);
};
class SetGloveComponent : public ClothingComponentEntry {
public:
    explicit SetGloveComponent(std::string caption);
};
class SetHairComponent : public ClothingComponentEntry {
public:
    explicit SetHairComponent(std::string caption);
};
class SetBadgeComponent : public ClothingComponentEntry {
public:
    explicit SetBadgeComponent(std::string caption);
};
class SetPantsComponent : public ClothingComponentEntry {
public:
    explicit SetPantsComponent(std::string caption);
};
class SetBootComponent : public ClothingComponentEntry {
public:
    explicit SetBootComponent(std::string caption);
};
class SetCoatComponent : public ClothingComponentEntry {
public:
    explicit SetCoatComponent(std::string caption);
};
class SetShirtComponent : public ClothingComponentEntry {
public:
    explicit SetShirtComponent(std::string caption);
};
class SetShapComponent : public ClothingComponentEntry {
public:
    explicit SetShapComponent(std::string caption);
};
class SetvestComponent : public ClothingComponentEntry {
public:
    explicit SetvestComponent(std::string caption);
};
class SetGunbeltComponent : public ClothingComponentEntry {
public:
    explicit SetGunbeltComponent(std::string caption);
};

class SetPreset : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// The builders register each new menu with the manager as part of `partOf`
// (the "Edit Ped" they come with), so they go when it leaves the stack; with
// no `partOf` a menu is its own group.
EditorUI::Menu* BuildPedOutfitMenu(EditorUI::MenuManager& manager,
                                   const EditorUI::Menu* partOf = nullptr);
EditorUI::Menu* BuildPresetsMenu(EditorUI::MenuManager& manager,
                                 const EditorUI::Menu* partOf = nullptr);
// A component menu: its title, then one row per listed table row.
EditorUI::Menu* BuildComponentMenu(EditorUI::MenuManager& manager, ClothingComponent component,
                                   const EditorUI::Menu* partOf = nullptr);

// Whether the title is one of the outfit menus' (the main loop swaps the
// editing prompts for the outfit prompt while one is on top).
bool IsOutfitMenuTitle(const std::string& title);
