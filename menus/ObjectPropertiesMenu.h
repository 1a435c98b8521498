#pragma once
// The "Object" menu of the selected object (editor mode 4): fine moves and
// turns, the dynamic, gravity and freeze switches, LOD distance, texture
// variation, map blip, script, and delete. The position and rotation rows
// act on the game entity (placed or not); the others on its pObject record.
#include "menus/EntityNudges.h"
#include "menus/SteppedItem.h"

#include "ui/Menu.h"
#include "ui/MenuManager.h"
#include "ui/MenuValueItems.h"

// Sets the object property-menu flag and builds the menu for the selected
// object, registered for this opening only.
EditorUI::Menu* BuildObjectPropertiesMenu(EditorUI::MenuManager& manager);

// The bounds of the "LOD Distance" row.
inline constexpr int kLodDistanceMin = 0;
inline constexpr int kLodDistanceMax = 5000;

// "Position x/y/z": fine-tuning speed x 0.02 per step (Right lowers x and y,
// raises z). Also the position rows of the pickup menu.
template <Axis A> class ObjectPosition : public EditorUI::MenuItemSwitchablefloat {
public:
    using MenuItemSwitchablefloat::MenuItemSwitchablefloat;
    void Right() override { value = NudgeSelectedPosition(A, true); }
    void Left() override { value = NudgeSelectedPosition(A, false); }
};
using PositionX = ObjectPosition<Axis::X>;
using PositionY = ObjectPosition<Axis::Y>;
using PositionZ = ObjectPosition<Axis::Z>;

// "Rotation x/y/z": fine-tuning speed x 0.5 degrees per step, shown as the
// game reports it afterwards.
template <Axis A>
class ObjectRotation : public menurows::Stepped<EditorUI::MenuItemSwitchablefloat, float> {
public:
    using Stepped::Stepped;

private:
    void Step(float sign) override;
};
using RotationX = ObjectRotation<Axis::X>;
using RotationY = ObjectRotation<Axis::Y>;
using RotationZ = ObjectRotation<Axis::Z>;

// The record's dynamic flag, which accepting the selection applies.
class MenuItemObjectDynamic : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};

// "Gravity": the collision the next placed object gets.
class MenuItemObjectCollision : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};

// "Freeze Position": the record's frozen flag, applied when accepted.
class MenuItemObjectFreezePos : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
};

class MenuItemObjectLodDistance : public menurows::Stepped<EditorUI::MenuItemSwitchableint, int> {
public:
    using Stepped::Stepped;

private:
    void Step(int delta) override;
};

class MenuItemTextureVariation : public menurows::Stepped<EditorUI::MenuItemSwitchableint, int> {
public:
    using Stepped::Stepped;

private:
    void Step(int delta) override;
};

// The map blip, stepped through the blip styles; "None" has no blip.
class MenuItemObjectBlip : public menurows::Stepped<EditorUI::MenuItemSwitchableString, int> {
public:
    using Stepped::Stepped;

private:
    void Step(int delta) override;
};

// "Delete Item": the selected object (a world object is recorded as deleted
// by the map) or, while placing, the preview.
class DeleteItem : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};
