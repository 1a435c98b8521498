#pragma once
// The placed lights: the "Edit Light" list ("Edit lights") that copies one
// into the Editor's current light (mode 5), and the "Light" menu that moves,
// colours, brightens, widens, scripts and deletes the current light. The
// editor's light step copies the current light into the placed light with
// the same id every frame.
#include "menus/EntityNudges.h"
#include "menus/SteppedItem.h"

#include "ui/Menu.h"
#include "ui/MenuManager.h"
#include "ui/MenuValueItems.h"

EditorUI::Menu* BuildPlacedLightsMenu(EditorUI::MenuManager& manager);
// Sets the light property-menu flag and builds the menu for the current
// light, registered for this opening only.
EditorUI::Menu* BuildLightPropertiesMenu(EditorUI::MenuManager& manager);

// The bounds of the "Intensity" and "Range" rows; a step never leaves them.
inline constexpr float kLightAmountMin = 0.0f;
inline constexpr float kLightAmountMax = 500.0f;

// "Edit lights": opens a new list of the placed lights.
class CallLightningList : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// A list row captioned with the light's id.
class ModifyLight : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};

// "Position x/y/z" of the current light: fine-tuning speed x 0.02 per step.
template <Axis A>
class LightPosition : public menurows::Stepped<EditorUI::MenuItemSwitchablefloat, float> {
public:
    explicit LightPosition(std::string caption);

private:
    void Step(float sign) override;
};
using LightPositionX = LightPosition<Axis::X>;
using LightPositiony = LightPosition<Axis::Y>;
using LightPositionz = LightPosition<Axis::Z>;

enum class Channel { Red, Green, Blue };

// "Red", "Green", "Blue": 0..255 in steps of 1.
template <Channel C>
class LightColour : public menurows::Stepped<EditorUI::MenuItemSwitchableint, int> {
public:
    using Stepped::Stepped;

private:
    void Step(int delta) override;
};
using LightRed = LightColour<Channel::Red>;
using LightGreen = LightColour<Channel::Green>;
using LightBlue = LightColour<Channel::Blue>;

// "Intensity" and "Range": 0..500 in steps of 1.0.
template <bool IsRange>
class LightAmount : public menurows::Stepped<EditorUI::MenuItemSwitchablefloat, float> {
public:
    using Stepped::Stepped;

private:
    void Step(float delta) override;
};
using LightIntensity = LightAmount<false>;
using LightRange = LightAmount<true>;

class DeleteLight : public EditorUI::MenuItemDefault {
public:
    using MenuItemDefault::MenuItemDefault;
    void Activate() override;
};
