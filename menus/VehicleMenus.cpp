#include "menus/VehicleMenus.h"

#include "menus/PropertyMenuClose.h"
#include "menus/PropertyRows.h"

#include "editor/EditingSteps.h"
#include "editor/EditorDeletes.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "host/CameraNatives.h"
#include "host/EntityNatives.h"
#include "host/WorldNatives.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

using menurows::AddValue;
namespace {

// The game draws no more dirt past this level.
constexpr float kMaxDirtLevel = 15.0f;

} // namespace

void CallVehicleList::Activate() {
    menurows::OpenPlacedList(*this, BuildPlacedVehiclesMenu);
}

void ModifyVehicle::Activate() {
    const std::optional<Handle> handle = menurows::ChosenRowHandle(caption);
    if (!handle)
        return;
    Editor& editor = Editor::Get();
    for (const Vehicle& placed : PlacedVehicles) {
        if (placed.handle != *handle)
            continue;
        const Vector3 at = placed.position;
        menurows::AimEditorCamera({at.x + 4.0f, at.y + 4.0f, at.z + 5.0f}, at);
        game::camera::UpdateCameraForLightOrEffect(editor.cameraHandle);
        editor.selectedVehicle = *handle;
        editor.mode = ModeVehicle;
        // Chosen from the list, so no vehicle menu is on top: the main loop
        // opens it (also after Back closed it while the vehicle stayed
        // selected).
        editor.propertyMenuOpen.vehicle = false;
        break;
    }
}

template <Axis A> void VehiclePosition<A>::Step(float delta) {
    const Handle vehicle = Editor::Get().selectedVehicle;
    Vector3 at = game::entity::GetEntityPosition(vehicle, 1, 0);
    SetComponent(at, A, Component(at, A) + delta);
    game::entity::SetEntityPosition(vehicle, at.x, at.y, at.z, 1, 1, 1);
    value = Component(at, A);
}

template class VehiclePosition<Axis::X>;
template class VehiclePosition<Axis::Y>;
template class VehiclePosition<Axis::Z>;

void VehicleHeading::Step(float delta) {
    const Handle vehicle = Editor::Get().selectedVehicle;
    float heading = std::fmod(game::entity::GetEntityHeading(vehicle) + delta, 360.0f);
    if (heading < 0.0f)
        heading += 360.0f;
    game::entity::SetEntityHeading(vehicle, heading);
    value = heading;
}

namespace {

Vehicle* SelectedVehicleRecord() {
    const Handle selected = Editor::Get().selectedVehicle;
    auto it = std::find_if(PlacedVehicles.begin(), PlacedVehicles.end(),
                           [&](const Vehicle& v) { return v.handle == selected; });
    return it == PlacedVehicles.end() ? nullptr : &*it;
}

} // namespace

void VehicleUndriveable::Activate() {
    Vehicle* record = SelectedVehicleRecord();
    if (record == nullptr)
        return;
    record->undriveable = !record->undriveable;
    game::world::SetVehicleUndriveable(record->handle, record->undriveable);
    value = record->undriveable;
}

void VehicleDirtLevel::Step(float delta) {
    Vehicle* record = SelectedVehicleRecord();
    if (record == nullptr)
        return;
    record->dirtLevel = std::clamp(record->dirtLevel + delta, 0.0f, kMaxDirtLevel);
    game::world::SetVehicleDirtLevel(record->handle, record->dirtLevel);
    value = record->dirtLevel;
}

void DeleteVehicle::Activate() {
    Editor& editor = Editor::Get();
    if (!DeletePlacedVehicle(editor.selectedVehicle))
        return;
    editor.selectedVehicle = 0;
    editor.EndSelection(&PropertyMenuFlags::vehicle, PropertyMenuPops(owner),
                        SelectionPrompts::AcceptDelete);
}

EditorUI::Menu* BuildPlacedVehiclesMenu(EditorUI::MenuManager& manager) {
    // Closed by the main loop once a vehicle it lists is deleted (also by the
    // delete prompt of the vehicle chosen from it).
    auto title = std::make_unique<PlacedListTitle>("Edit vehicle", [](Handle vehicle) {
        return editing::FindPlacedVehicle(vehicle) != nullptr;
    });
    auto menu = std::make_unique<EditorUI::Menu>(std::move(title));
    for (const Vehicle& placed : PlacedVehicles)
        menu->AddItem(std::make_unique<ModifyVehicle>(std::to_string(placed.handle)));
    return manager.RegisterTransient(std::move(menu));
}

EditorUI::Menu* BuildVehiclePropertiesMenu(EditorUI::MenuManager& manager) {
    Editor& editor = Editor::Get();
    editor.propertyMenuOpen.vehicle = true;
    auto menu =
        std::make_unique<EditorUI::Menu>(std::make_unique<EditorUI::MenuItemTitle>("Vehicle"));
    const Handle vehicle = editor.selectedVehicle;
    AddValue<VehiclePositionX>(*menu, "Position x",
                               game::entity::GetEntityPosition(vehicle, 1, 0).x);
    AddValue<VehiclePositionY>(*menu, "Position y",
                               game::entity::GetEntityPosition(vehicle, 1, 0).y);
    AddValue<VehiclePositionZ>(*menu, "Position z",
                               game::entity::GetEntityPosition(vehicle, 1, 0).z);
    AddValue<VehicleHeading>(*menu, "Heading", game::entity::GetEntityHeading(vehicle));
    const Vehicle* record = SelectedVehicleRecord();
    AddValue<VehicleUndriveable>(*menu, "Undriveable", record != nullptr && record->undriveable);
    AddValue<VehicleDirtLevel>(*menu, "Set Dirt level",
                               record != nullptr ? record->dirtLevel : 0.0f);
    menu->Add(std::make_unique<DeleteVehicle>("Delete Vehicle"));
    return manager.RegisterTransient(std::move(menu));
}
