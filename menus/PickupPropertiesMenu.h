#pragma once
// The "Pickup" menu of the selected pickup (editor mode 9): fine moves and
// turns, glow, map blip and delete. Its record is the PickupObject of the
// Editor's pickup list with the selected handle.
#include "menus/ObjectPropertiesMenu.h"
#include "menus/SteppedItem.h"

#include "ui/Menu.h"
#include "ui/MenuManager.h"
#include "ui/MenuValueItems.h"

// Sets the pickup property-menu flag and builds the menu for the selected
// pickup, registered for this opening only.
EditorUI::Menu* BuildPickupPropertiesMenu(EditorUI::MenuManager& manager);

// "Position x/y/z": the object menu's steps; the pickup's record follows, so
// that a saved map keeps the move.
template <Axis A> class PickupPosition : public ObjectPosition<A> {
public:
    using ObjectPosition<A>::ObjectPosition;
    void Right() override;
    void Left() override;
};
using PickupPositionX = PickupPosition<Axis::X>;
using PickupPositionY = PickupPosition<Axis::Y>;
using PickupPositionZ = PickupPosition<Axis::Z>;

// "Rotation x/y/z": fine-tuning speed x 0.02 degrees per step, shown as
// computed; the record follows.
template <Axis A>
class PickupRotation : public menurows::Stepped<EditorUI::MenuItemSwitchablefloat, float> {
public:
    using Stepped::Stepped;

private:
    void Step(float sign) override;
};
using PickupRotationX = PickupRotation<Axis::X>;
using PickupRotationY = PickupRotation<Axis::Y>;
using PickupRotationZ = PickupRotation<Axis::Z>;

class PickupGlow : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};

// The map blip, stepped through the blip styles; "None" has no blip.
class SetPickupBlip : public menurows::Stepped<EditorUI::MenuItemSwitchableString, int> {
public:
    using Stepped::Stepped;

private:
    void Step(int delta) override;
};

// Removes the pickup from the game, its blip from the map and its record
// from the list; back to idle.
class DeletePickup : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};
