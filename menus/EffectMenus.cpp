#include "menus/EffectMenus.h"

#include "host/MapNatives.h"
#include "host/ScriptPedTaskNatives.h"
#include "menus/PropertyMenuClose.h"
#include "menus/PropertyRows.h"

#include "editor/EditingSteps.h"
#include "editor/EditorDeletes.h"
#include "editor_state/Editor.h"
#include "editor_state/Effect.h"
#include "host/CameraNatives.h"
#include "host/WorldNatives.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

using menurows::AddValue;

void CallEffectList::Activate() {
    menurows::OpenPlacedList(*this, BuildPlacedEffectsMenu);
}

void ModifyEffect::Activate() {
    const std::optional<Handle> handle = menurows::ChosenRowHandle(caption);
    if (!handle)
        return;
    Editor& editor = Editor::Get();
    for (const Effect& placed : PlacedEffects) {
        if (placed.handle != *handle)
            continue;
        editor.currentEffect = placed;
        editor.mode = ModeEffect;
        const Vector3 at = placed.position;
        menurows::AimEditorCamera({at.x - 5.0f, at.y - 5.0f, at.z + 5.0f}, at);
        break;
    }
}

void EffectScale::Step(float sign) {
    Effect& current = Editor::Get().currentEffect;
    const float next = std::clamp(current.Scale + sign * Editor::Get().fineTuningSpeed * 0.02f,
                                  kEffectScaleMin, kEffectScaleMax);
    game::world::SetParticleFxLoopedScale(current.handle, next);
    current.Scale = next;
    value = next;
}

template <bool IsRotation, Axis A> void EffectTransform<IsRotation, A>::Step(float sign) {
    Editor& editor = Editor::Get();
    Effect& current = editor.currentEffect;
    const Handle before = current.handle;
    game::map::StopLoopedEffect(before, 0);
    Vector3& changed = IsRotation ? current.rotation : current.position;
    const float step = editor.fineTuningSpeed * (IsRotation ? 0.2f : 0.02f);
    SetComponent(changed, A, Component(changed, A) + sign * step);
    game::ped::UseParticleAsset(current.Asset.c_str());
    const Vector3& at = current.position;
    const Vector3& turn = current.rotation;
    current.handle = game::world::StartLoopedParticleEffect(
        current.Effect.c_str(), at.x, at.y, at.z, turn.x, turn.y, turn.z, current.Scale);
    // The placed record follows the new handle, so that the per-frame copy,
    // accept and delete still find it.
    if (Effect* placed = editing::FindPlacedEffect(before)) {
        placed->handle = current.handle;
        PlacedEffects.Reindex();
    }
    value = Component(changed, A);
}

template class EffectTransform<true, Axis::X>;
template class EffectTransform<true, Axis::Y>;
template class EffectTransform<true, Axis::Z>;
template class EffectTransform<false, Axis::X>;
template class EffectTransform<false, Axis::Y>;
template class EffectTransform<false, Axis::Z>;

void DeleteEffect::Activate() {
    Editor& editor = Editor::Get();
    // This menu decides how many menus close, never more than this one and
    // its list.
    DeletePlacedEffect(editor.currentEffect.handle);
    editor.EndSelection(&PropertyMenuFlags::effect, PropertyMenuPops(owner),
                        SelectionPrompts::AcceptDelete);
}

EditorUI::Menu* BuildPlacedEffectsMenu(EditorUI::MenuManager& manager) {
    // Closed by the main loop once an effect it lists is deleted (also by the
    // delete prompt of the effect chosen from it).
    auto title = std::make_unique<PlacedListTitle>(
        "Effects", [](Handle effect) { return editing::FindPlacedEffect(effect) != nullptr; });
    auto menu = std::make_unique<EditorUI::Menu>(std::move(title));
    for (const Effect& placed : PlacedEffects)
        menu->AddItem(std::make_unique<ModifyEffect>(std::to_string(placed.handle)));
    return manager.RegisterTransient(std::move(menu));
}

EditorUI::Menu* BuildEffectPropertiesMenu(EditorUI::MenuManager& manager) {
    Editor& editor = Editor::Get();
    editor.propertyMenuOpen.effect = true;
    auto menu =
        std::make_unique<EditorUI::Menu>(std::make_unique<EditorUI::MenuItemTitle>("Effect"));
    const Effect& current = editor.currentEffect;
    AddValue<EffectScale>(*menu, "Scale", current.Scale);
    AddValue<EffectRotationX>(*menu, "Rotation x", current.rotation.x);
    AddValue<EffectRotationY>(*menu, "Rotation y", current.rotation.y);
    AddValue<EffectRotationZ>(*menu, "Rotation z", current.rotation.z);
    AddValue<EffectPositionX>(*menu, "Position x", current.position.x);
    AddValue<EffectPositionY>(*menu, "Position y", current.position.y);
    AddValue<EffectPositionZ>(*menu, "Position z", current.position.z);
    menu->Add(std::make_unique<DeleteEffect>("Delete effect"));
    return manager.RegisterTransient(std::move(menu));
}
