#pragma once
// The placed effects: the "Effects" list ("Edit effects") that makes one the
// current effect (mode 6) and flies the camera to it, and the "Effect" menu
// that scales, turns, moves and deletes the current effect. A move or turn
// restarts the looped effect under a new handle; a scale changes it in place.
#include "menus/EntityNudges.h"
#include "menus/SteppedItem.h"

#include "ui/Menu.h"
#include "ui/MenuManager.h"
#include "ui/MenuValueItems.h"

#include <string>

EditorUI::Menu* BuildPlacedEffectsMenu(EditorUI::MenuManager& manager);
// Sets the effect property-menu flag and builds the menu for the current
// effect, registered for this opening only.
EditorUI::Menu* BuildEffectPropertiesMenu(EditorUI::MenuManager& manager);

// The bounds of the "Scale" row.
inline constexpr float kEffectScaleMin = 0.0f;
inline constexpr float kEffectScaleMax = 10.0f;

// "Edit effects": opens a new list of the placed effects.
class CallEffectList : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// A list row captioned with the effect's handle.
class ModifyEffect : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

class EffectScale : public menurows::Stepped<EditorUI::MenuItemSwitchablefloat, float> {
public:
    using Stepped::Stepped;

private:
    void Step(float sign) override;
};

// Position (fine-tuning speed x 0.02) and rotation (x 0.2 degrees) rows.
template <bool IsRotation, Axis A>
class EffectTransform : public menurows::Stepped<EditorUI::MenuItemSwitchablefloat, float> {
public:
    using Stepped::Stepped;

private:
    void Step(float sign) override;
};
using EffectRotationX = EffectTransform<true, Axis::X>;
using EffectRotationY = EffectTransform<true, Axis::Y>;
using EffectRotationZ = EffectTransform<true, Axis::Z>;
using EffectPositionX = EffectTransform<false, Axis::X>;
using EffectPositionY = EffectTransform<false, Axis::Y>;
using EffectPositionZ = EffectTransform<false, Axis::Z>;

class DeleteEffect : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};
