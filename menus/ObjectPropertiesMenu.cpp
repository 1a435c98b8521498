#include "menus/ObjectPropertiesMenu.h"

#include "host/MapNatives.h"
#include "host/ObjectNatives.h"
#include "host/ScriptHudNatives.h"
#include "menus/PropertyRows.h"
#include "menus/ScriptMenus.h"

#include "catalogues/BlipStyles.h"
#include "editor/EditingSteps.h"
#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "entities/pObject.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/WorldNatives.h"

#include <algorithm>
#include <memory>
#include <string>

using menurows::AddValue;

namespace {

pObject* SelectedRecord() {
    return editing::FindPlacedObject(Editor::Get().selectedObject);
}

} // namespace

template <Axis A> void ObjectRotation<A>::Step(float sign) {
    const Handle handle = Editor::Get().selectedObject;
    TurnSelected(A, sign * Editor::Get().fineTuningSpeed * 0.5f);
    value = Component(game::entity::GetEntityRotation(handle), A);
}

template class ObjectRotation<Axis::X>;
template class ObjectRotation<Axis::Y>;
template class ObjectRotation<Axis::Z>;

void MenuItemObjectDynamic::Activate() {
    if (pObject* record = SelectedRecord()) {
        record->Dynamic = !record->Dynamic;
        value = record->Dynamic;
    }
}

void MenuItemObjectCollision::Activate() {
    value = !value;
    Editor::Get().placementSettings->Collision = value;
}

void MenuItemObjectFreezePos::Activate() {
    value = !value;
    if (pObject* record = SelectedRecord())
        record->frozen = value;
}

void MenuItemObjectLodDistance::Step(int delta) {
    pObject* record = SelectedRecord();
    if (record == nullptr)
        return;
    const Handle handle = record->handle;
    // The step starts from what the game reports (and the entry shows); a
    // record that was never stepped still holds 0, so only a bound that both
    // the record and the game have reached stops the step.
    const std::int32_t current = game::map::GetEntityLodDistance(handle);
    if ((delta > 0 && record->LOD >= kLodDistanceMax && current >= kLodDistanceMax) ||
        (delta < 0 && record->LOD <= kLodDistanceMin && current <= kLodDistanceMin))
        return;
    const int next = std::clamp(current + delta, kLodDistanceMin, kLodDistanceMax);
    record->LOD = next;
    game::map::SetEntityLodDistance(handle, next);
    value = record->LOD;
}

void MenuItemTextureVariation::Step(int delta) {
    pObject* record = SelectedRecord();
    if (record == nullptr)
        return;
    record->TextureVariation += delta;
    game::object::SetObjectTintIndex(record->handle, record->TextureVariation);
    value = record->TextureVariation;
}

void MenuItemObjectBlip::Step(int delta) {
    pObject* record = SelectedRecord();
    if (record == nullptr)
        return;
    const int last = static_cast<int>(BlipStyleNames.size()) - 1;
    const int current = std::clamp(record->BlipType, 0, last);
    const int next = current + delta;
    if (next >= 0 && next <= last) {
        record->BlipType = next;
        if (record->blip != 0)
            game::map::RemoveBlip(&record->blip);
        record->blip = 0;
        record->BlipHash = 0;
        // Row 0 ("None") leaves the object without a blip.
        if (next != 0) {
            const std::string name(BlipStyleNames[static_cast<std::size_t>(next)]);
            record->BlipHash = game::world::HashString(name.c_str());
            record->blip = game::hud::AddBlipForEntity(record->BlipHash, record->handle);
        }
    }
    value = std::string(
        BlipStyleNames[static_cast<std::size_t>(std::clamp(record->BlipType, 0, last))]);
}

void DeleteItem::Activate() {
    Editor& editor = Editor::Get();
    if (editor.mode == ModeObject) {
        const Handle handle = editor.selectedObject;
        if (editing::FindPlacedObject(handle) == nullptr && game::entity::EntityExists(handle)) {
            // A world object: the map removes it from now on.
            DeletedObjects.emplace_back(game::entity::GetEntityModel(handle),
                                        game::entity::GetEntityPosition(handle, 1, 0));
        }
        // Closes this menu (pop-one) and returns to idle.
        editor.DeleteObject(handle);
    } else if (editor.mode == ModePlacing) {
        editor.DeleteObject(editor.objectPreview);
    } else {
        Logger::Write(Logger::Get(), Error, "Tried to delete an object in a invalid editor state");
    }
}

EditorUI::Menu* BuildObjectPropertiesMenu(EditorUI::MenuManager& manager) {
    Editor& editor = Editor::Get();
    editor.propertyMenuOpen.object = true;
    auto menu =
        std::make_unique<EditorUI::Menu>(std::make_unique<EditorUI::MenuItemTitle>("Object"));
    const Handle handle = editor.selectedObject;
    const pObject* record = SelectedRecord();
    const Vector3 at = game::entity::GetEntityPosition(handle, 1, 0);
    const Vector3 rotation = game::entity::GetEntityRotation(handle);
    AddValue<PositionX>(*menu, "Position x", at.x);
    AddValue<PositionY>(*menu, "Position y", at.y);
    AddValue<PositionZ>(*menu, "Position z", at.z);
    AddValue<RotationX>(*menu, "Rotation x", rotation.x);
    AddValue<RotationY>(*menu, "Rotation y", rotation.y);
    AddValue<RotationZ>(*menu, "Rotation z", rotation.z);
    AddValue<MenuItemObjectDynamic>(*menu, "Dynamic", record != nullptr && record->Dynamic);
    AddValue<MenuItemObjectCollision>(*menu, "Gravity", true);
    AddValue<MenuItemObjectFreezePos>(*menu, "Freeze Position", true);
    AddValue<MenuItemObjectLodDistance>(
        *menu, "LOD Distance", record != nullptr ? game::map::GetEntityLodDistance(handle) : 0);
    AddValue<MenuItemTextureVariation>(*menu, "Texturevariation",
                                       record != nullptr ? record->TextureVariation : 0);
    AddValue<MenuItemObjectBlip>(*menu, "Blip", std::string("None"));
    menu->Add(std::make_unique<AttachScriptToObject>("Attach script"));
    menu->Add(std::make_unique<DetachScriptToObject>("Detach script"));
    menu->Add(std::make_unique<DeleteItem>("Delete Item"));
    return manager.RegisterTransient(std::move(menu));
}
