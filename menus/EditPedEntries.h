#pragma once
// The rows of "Edit Ped". Each acts at the moment of the key press on the
// placed ped the editor has selected then, in the game and in its record;
// without such a record a row does nothing (its shown value stays).
#include "ui/MenuValueItems.h"

#include <string>

class pPed;

// The record of the selected ped, or nullptr.
pPed* SelectedPedRecord();

class TaskPed : public EditorUI::MenuItemSwitchableString {
public:
    using MenuItemSwitchableString::MenuItemSwitchableString;
    void Right() override;
    void Left() override;
};

// Opens the scenario name field; the keyboard handler writes a confirmed
// name into the record, which the row shows.
class Scenario : public EditorUI::MenuItemSwitchableString {
public:
    using MenuItemSwitchableString::MenuItemSwitchableString;
    void Activate() override;
    void Refresh() override;
};

class SetPedGroup : public EditorUI::MenuItemSwitchableint {
public:
    using MenuItemSwitchableint::MenuItemSwitchableint;
    void Right() override;
    void Left() override;
};

class PedHandcuffed : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};

class PedAnclesCuffed : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};

class PedDrunk : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};

// Gravity and dropping the weapon on death switch from what the record
// holds, whatever the box showed.
class PedGravity : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};

class PedDropWeaponOnDeath : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};

class PedScale : public EditorUI::MenuItemSwitchablefloat {
public:
    using MenuItemSwitchablefloat::MenuItemSwitchablefloat;
    void Right() override;
    void Left() override;
};

// Steps through the weapon table; below its first row the ped is unarmed.
class SetPedWeapon : public EditorUI::MenuItemSwitchableString {
public:
    using MenuItemSwitchableString::MenuItemSwitchableString;
    void Right() override;
    void Left() override;
};

// Money is read back from the game at every step.
class SetPedMoney : public EditorUI::MenuItemSwitchableint {
public:
    using MenuItemSwitchableint::MenuItemSwitchableint;
    void Right() override;
    void Left() override;
};

// Right and Left choose the flag number; Return flips that flag in the game.
class SetPedConfigFlag : public EditorUI::MenuItemSwitchableint {
public:
    using MenuItemSwitchableint::MenuItemSwitchableint;
    void Right() override;
    void Left() override;
    void Activate() override;
};

class DeletePed : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};
