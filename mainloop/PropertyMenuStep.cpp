#include "mainloop/PropertyMenuStep.h"

#include "editor_state/Editor.h"
#include "menus/EffectMenus.h"
#include "menus/LightMenus.h"
#include "menus/ObjectPropertiesMenu.h"
#include "menus/PickupPropertiesMenu.h"
#include "menus/VehicleMenus.h"

namespace {

struct PropertyMenuRow {
    EditorMode mode;
    bool PropertyMenuFlags::*flag;
    EditorUI::Menu* (*build)(EditorUI::MenuManager&);
};

// In this order. The ped's "Edit Ped" (mode 7) has a step of its own,
// menusteps::OpenEditPedOnSelection, which runs just before this one.
constexpr PropertyMenuRow kRows[] = {
    {ModeVehicle, &PropertyMenuFlags::vehicle, &BuildVehiclePropertiesMenu},
    {ModeEffect, &PropertyMenuFlags::effect, &BuildEffectPropertiesMenu},
    {ModeLight, &PropertyMenuFlags::light, &BuildLightPropertiesMenu},
    {ModeObject, &PropertyMenuFlags::object, &BuildObjectPropertiesMenu},
    {ModePickup, &PropertyMenuFlags::pickup, &BuildPickupPropertiesMenu},
};

} // namespace

void OpenSelectionPropertyMenu(EditorUI::MenuManager& menus) {
    Editor& editor = Editor::Get();
    for (const PropertyMenuRow& row : kRows) {
        if (editor.mode != row.mode || editor.propertyMenuOpen.*row.flag)
            continue;
        EditorUI::Menu* menu = row.build(menus);
        if (menu != nullptr && menus.IsRegistered(menu))
            menus.OpenMenu(menu);
    }
}
