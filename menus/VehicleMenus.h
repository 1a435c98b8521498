#pragma once
// The placed vehicles: the "Edit vehicle" list ("Edit Vehicle") that selects
// one (mode 8) and flies the camera to it, and the "Vehicle" menu that moves,
// turns, immobilises, dirties and deletes the selected vehicle.
#include "menus/EntityNudges.h"
#include "menus/SteppedItem.h"

#include "ui/Menu.h"
#include "ui/MenuManager.h"
#include "ui/MenuValueItems.h"

EditorUI::Menu* BuildPlacedVehiclesMenu(EditorUI::MenuManager& manager);
// Sets the vehicle property-menu flag and builds the menu for the selected
// vehicle, registered for this opening only.
EditorUI::Menu* BuildVehiclePropertiesMenu(EditorUI::MenuManager& manager);

// "Edit Vehicle": opens a new list of the placed vehicles.
class CallVehicleList : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// A list row captioned with the vehicle's handle.
class ModifyVehicle : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// "Position x/y/z": 1.0 per step, whatever the fine-tuning speed.
template <Axis A>
class VehiclePosition : public menurows::Stepped<EditorUI::MenuItemSwitchablefloat, float> {
public:
    using Stepped::Stepped;

private:
    void Step(float delta) override;
};
using VehiclePositionX = VehiclePosition<Axis::X>;
using VehiclePositionY = VehiclePosition<Axis::Y>;
using VehiclePositionZ = VehiclePosition<Axis::Z>;

// "Heading": the vehicle's heading, 1.0 degree per step, kept in 0..360.
class VehicleHeading : public menurows::Stepped<EditorUI::MenuItemSwitchablefloat, float> {
public:
    using Stepped::Stepped;

private:
    void Step(float delta) override;
};

// "Undriveable": whether the selected vehicle can be driven away (it can
// still be entered).
class VehicleUndriveable : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};

// "Set Dirt level": 0 (clean) to 15 in steps of 1.0.
class VehicleDirtLevel : public menurows::Stepped<EditorUI::MenuItemSwitchablefloat, float> {
public:
    using Stepped::Stepped;

private:
    void Step(float delta) override;
};

class DeleteVehicle : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};
