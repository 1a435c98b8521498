#pragma once
// The rows of the catalogue menus and of "Results": each holds only its
// caption, the name of what it places, and starts placing it when chosen.
#include "ui/MenuItems.h"

#include "catalogues/Animals.h"

#include <span>
#include <string>

// An object model: a frozen preview of it follows the crosshair. Chosen
// again while the editor is busy, it still acts.
class MenuObjectSelect : public EditorUI::MenuItemDefault {
public:
    explicit MenuObjectSelect(std::string caption) : MenuItemDefault(std::move(caption)) {}
    void Activate() override;
};

class MenuVehicleSelect : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// A ped model; the ped being placed is dropped first, a selected placed ped
// is let go.
class MenuPedSelect : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// An animal by the display name of its table's row; the ped being placed or
// edited is dropped or let go first.
class MenuAnimalSelect : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;

protected:
    virtual std::span<const AnimalEntry> Table() const = 0;
};

class MenuFishSelect : public MenuAnimalSelect {
public:
    using MenuAnimalSelect::MenuAnimalSelect;

protected:
    std::span<const AnimalEntry> Table() const override { return FishCatalogue; }
};

class MenuDogSelect : public MenuAnimalSelect {
public:
    using MenuAnimalSelect::MenuAnimalSelect;

protected:
    std::span<const AnimalEntry> Table() const override { return DogCatalogue; }
};

class MenuHorseSelect : public MenuAnimalSelect {
public:
    using MenuAnimalSelect::MenuAnimalSelect;

protected:
    std::span<const AnimalEntry> Table() const override { return HorseCatalogue; }
};

class MenuPreadtorSelect : public MenuAnimalSelect {
public:
    using MenuAnimalSelect::MenuAnimalSelect;

protected:
    std::span<const AnimalEntry> Table() const override { return PredatorCatalogue; }
};

class MenuBirdSelect : public MenuAnimalSelect {
public:
    using MenuAnimalSelect::MenuAnimalSelect;

protected:
    std::span<const AnimalEntry> Table() const override { return BirdCatalogue; }
};

// A pickup by the display name of its catalogue entry, looked up when chosen.
class MenuPickupSelect : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// An effect by display name; every catalogue entry of that name is started.
class MenuEffectSelect : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// "Place new Light".
class LightSelected : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};
