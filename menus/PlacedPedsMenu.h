#pragma once
// The "Peds" hub rows that act on all placed peds: the list of placed peds
// ("Edit peds"), from which a ped is chosen for editing, and "Delete all
// placed peds".
#include "ui/Menu.h"
#include "ui/MenuItems.h"
#include "ui/MenuManager.h"

class CallPedList : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// Deletes every placed ped; a selected or previewed ped goes with them, and
// the editor is then idle with nothing selected.
class DeleteAllPlacedPeds : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// A placed ped by its handle (the caption): the camera goes next to it, the
// editor selects it and its "Edit Ped" opens.
class ModifyPed : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// "Edit ped": a snapshot of the placed peds, built for one opening.
EditorUI::Menu* BuildPlacedPedsMenu(EditorUI::MenuManager& manager);
