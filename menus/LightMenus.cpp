#include "menus/LightMenus.h"

#include "menus/PropertyMenuClose.h"
#include "menus/PropertyRows.h"
#include "menus/ScriptMenus.h"

#include "editor_state/Editor.h"
#include "entities/pLight.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

// A working copy of a placed light: its values and script, never its
// engines, so nothing of it outlives a deleted light.
pLight WorkingCopy(const pLight& placed) {
    pLight copy = pLight::Unscripted(placed.id, placed.red, placed.green, placed.blue, placed.range,
                                     placed.intensity, placed.position);
    copy.scriptName = placed.scriptName;
    copy.hasScript = placed.hasScript;
    return copy;
}

TaskShared<std::int32_t>& ChannelOf(pLight& light, Channel channel) {
    switch (channel) {
    case Channel::Red:
        return light.red;
    case Channel::Green:
        return light.green;
    default:
        return light.blue;
    }
}

} // namespace

using menurows::AddValue;

void CallLightningList::Activate() {
    menurows::OpenPlacedList(*this, BuildPlacedLightsMenu);
}

void ModifyLight::Activate() {
    const std::optional<std::int32_t> id = menurows::ChosenRowHandle(caption);
    if (!id)
        return;
    Editor& editor = Editor::Get();
    // Only a light that is still placed is selected.
    for (const pLight& placed : PlacedLights) {
        if (placed.id != *id)
            continue;
        editor.currentLight = WorkingCopy(placed);
        editor.mode = ModeLight;
        return;
    }
}

template <Axis A>
LightPosition<A>::LightPosition(std::string caption) : Stepped(std::move(caption)) {
    value = Component(Editor::Get().currentLight.position, A);
}

template <Axis A> void LightPosition<A>::Step(float sign) {
    Editor& editor = Editor::Get();
    Vector3 at = editor.currentLight.position;
    SetComponent(at, A, Component(at, A) + sign * editor.fineTuningSpeed * 0.02f);
    editor.currentLight.position = at;
    value = Component(at, A);
}

template class LightPosition<Axis::X>;
template class LightPosition<Axis::Y>;
template class LightPosition<Axis::Z>;

template <Channel C> void LightColour<C>::Step(int delta) {
    TaskShared<std::int32_t>& channel = ChannelOf(Editor::Get().currentLight, C);
    channel = std::clamp(channel + delta, 0, 255);
    value = channel;
}

template class LightColour<Channel::Red>;
template class LightColour<Channel::Green>;
template class LightColour<Channel::Blue>;

template <bool IsRange> void LightAmount<IsRange>::Step(float delta) {
    pLight& light = Editor::Get().currentLight;
    TaskShared<float>& amount = IsRange ? light.range : light.intensity;
    amount = std::clamp(amount + delta, kLightAmountMin, kLightAmountMax);
    value = amount;
}

template class LightAmount<false>;
template class LightAmount<true>;

void DeleteLight::Activate() {
    Editor& editor = Editor::Get();
    RemoveLightById(editor.currentLight.id);
    editor.EndSelection(&PropertyMenuFlags::light, PropertyMenuPops(owner),
                        SelectionPrompts::AcceptDelete);
}

EditorUI::Menu* BuildPlacedLightsMenu(EditorUI::MenuManager& manager) {
    auto menu = std::make_unique<EditorUI::Menu>(std::make_unique<PlacedListTitle>("Edit Light"));
    for (const pLight& placed : PlacedLights)
        menu->AddItem(std::make_unique<ModifyLight>(std::to_string(placed.id)));
    return manager.RegisterTransient(std::move(menu));
}

EditorUI::Menu* BuildLightPropertiesMenu(EditorUI::MenuManager& manager) {
    Editor& editor = Editor::Get();
    editor.propertyMenuOpen.light = true;
    auto menu =
        std::make_unique<EditorUI::Menu>(std::make_unique<EditorUI::MenuItemTitle>("Light"));
    const pLight& current = editor.currentLight;
    menu->Add(std::make_unique<LightPositionX>("Position x"));
    menu->Add(std::make_unique<LightPositiony>("Position y"));
    menu->Add(std::make_unique<LightPositionz>("Position z"));
    AddValue<LightRed>(*menu, "Red", current.red);
    AddValue<LightGreen>(*menu, "Green", current.green);
    AddValue<LightBlue>(*menu, "Blue", current.blue);
    AddValue<LightIntensity>(*menu, "Intensity", current.intensity);
    AddValue<LightRange>(*menu, "Range", current.range);
    menu->Add(std::make_unique<DeleteLight>("Delete light"));
    AddValue<AttachScriptToLight>(*menu, "Attach script", LightScriptShown());
    menu->Add(std::make_unique<DetachScriptToLight>("Detach script"));
    return manager.RegisterTransient(std::move(menu));
}
