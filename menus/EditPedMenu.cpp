#include "menus/EditPedMenu.h"

#include "host/PedNatives.h"
#include "host/ScriptPedStateNatives.h"
#include "menus/EditPedEntries.h"
#include "menus/FaceEmotionMenus.h"
#include "menus/OutfitMenus.h"
#include "menus/ScriptMenus.h"

#include "catalogues/PedTaskNames.h"
#include "editor_state/Editor.h"
#include "entities/pPed.h"

#include <memory>

using EditorUI::Menu;
using EditorUI::MenuManager;
namespace {

template <class E, class V> void AddWithValue(Menu& menu, const char* caption, V value) {
    menu.Add(std::make_unique<E>(caption))->value = value;
}

void AddSubmenu(Menu& menu, const char* caption, Menu* submenu) {
    menu.AddItem(std::make_unique<EditorUI::MenuItemMenu>(caption, submenu));
}

} // namespace

Menu* BuildEditPedMenu(MenuManager& manager) {
    Editor& editor = Editor::Get();
    editor.propertyMenuOpen.ped = true;
    Menu* menu = manager.RegisterTransient(
        std::make_unique<Menu>(std::make_unique<EditorUI::MenuItemTitle>("Edit Ped")));
    // Without a record the rows keep their own defaults (gravity on).
    const pPed* found = SelectedPedRecord();
    const Handle handle = editor.selectedPed;

    auto* task = menu->Add(std::make_unique<TaskPed>("Task"));
    if (found != nullptr) {
        if (auto name = PedTaskName(found->Task))
            task->SetValue(std::string(*name));
        else
            task->SetValue("Task " + std::to_string(found->Task));
    }
    menu->Add(std::make_unique<Scenario>("Scenario"))->SetValue(found ? "" : "None");
    AddSubmenu(*menu, "Emotional states", BuildEmotionsMenu(manager, menu));
    AddWithValue<SetPedGroup>(*menu, "Set Group", found ? found->Group : 0);
    if (game::ped::IsHuman(handle))
        AddSubmenu(*menu, "Set Outfit", BuildPedOutfitMenu(manager, menu));
    AddWithValue<PedHandcuffed>(*menu, "Handcuffed", found && found->Handcuffed);
    AddWithValue<PedAnclesCuffed>(*menu, "AnkleCuffed", found && found->Anklecuffed);
    AddWithValue<PedDrunk>(*menu, "Drunk", found && found->Drunk);
    AddWithValue<PedGravity>(*menu, "Gravity", found == nullptr || found->Gravity);
    AddWithValue<PedScale>(*menu, "Scale", found ? found->Scale : 0.0f);
    if (game::ped::IsHuman(handle)) {
        menu->Add(std::make_unique<SetPedWeapon>("Set Weapon"))->SetValue("default");
        AddWithValue<PedDropWeaponOnDeath>(*menu, "Drop weapon on death",
                                           found && found->DropWeaponOnDeath);
        AddWithValue<SetPedMoney>(*menu, "Set Money", game::ped::GetPedMoney(handle));
    }
    AddWithValue<SetPedConfigFlag>(*menu, "Set Config Flag", found ? found->ConfigFlag : 0);
    AddSubmenu(*menu, "Set Face Features", BuildFaceFeaturesMenu(manager, menu));
    menu->AddItem(std::make_unique<DeletePed>("Delete ped"));
    menu->Add(std::make_unique<AttachScriptToPed>("Attach script"));
    menu->Add(std::make_unique<DetachScriptToPed>("Detach script"));
    return menu;
}
