#include "menus/PickupPropertiesMenu.h"

#include "host/ObjectNatives.h"
#include "menus/PropertyMenuClose.h"
#include "menus/PropertyRows.h"

#include "catalogues/BlipStyles.h"
#include "editor_state/Editor.h"
#include "host/EntityNatives.h"
#include "host/Log.h"
#include "host/WorldNatives.h"

#include <algorithm>
#include <memory>
#include <string>

using menurows::AddValue;

namespace {

PickupList::iterator FindSelected(Editor& editor) {
    const std::size_t at = editor.pickups.IndexOf(editor.selectedObject);
    return at == PickupList::npos ? editor.pickups.end()
                                  : editor.pickups.begin() + static_cast<std::ptrdiff_t>(at);
}

PickupObject* SelectedPickup() {
    Editor& editor = Editor::Get();
    auto it = FindSelected(editor);
    return it == editor.pickups.end() ? nullptr : it->get();
}

std::string BlipName(int index) {
    const int last = static_cast<int>(BlipStyleNames.size()) - 1;
    return std::string(BlipStyleNames[static_cast<std::size_t>(std::clamp(index, 0, last))]);
}

} // namespace

namespace {

// Where the selected pickup stands now, kept in its record.
void KeepPickupPosition() {
    if (PickupObject* pickup = SelectedPickup())
        pickup->position = game::entity::GetEntityPosition(pickup->handle, 1, 0);
}

} // namespace

template <Axis A> void PickupPosition<A>::Right() {
    ObjectPosition<A>::Right();
    KeepPickupPosition();
}

template <Axis A> void PickupPosition<A>::Left() {
    ObjectPosition<A>::Left();
    KeepPickupPosition();
}

template class PickupPosition<Axis::X>;
template class PickupPosition<Axis::Y>;
template class PickupPosition<Axis::Z>;

template <Axis A> void PickupRotation<A>::Step(float sign) {
    value = TurnSelected(A, sign * Editor::Get().fineTuningSpeed * 0.02f);
    if (PickupObject* pickup = SelectedPickup())
        SetComponent(pickup->rotation, A, value);
}

template class PickupRotation<Axis::X>;
template class PickupRotation<Axis::Y>;
template class PickupRotation<Axis::Z>;

void PickupGlow::Activate() {
    if (PickupObject* pickup = SelectedPickup()) {
        pickup->Glow = !pickup->Glow;
        game::object::SetPickupLight(pickup->handle, pickup->Glow);
        value = pickup->Glow;
    }
}

void SetPickupBlip::Step(int delta) {
    PickupObject* pickup = SelectedPickup();
    if (pickup == nullptr)
        return;
    const int last = static_cast<int>(BlipStyleNames.size()) - 1;
    const int next = std::clamp(pickup->BlipType, 0, last) + delta;
    if (next < 0 || next > last)
        return;
    pickup->BlipType = next;
    const std::string name = BlipName(next);
    // Removes the old blip; row 0 ("None") adds none.
    pickup->SetBlip(game::world::HashString(name.c_str()));
    if (next == 0)
        pickup->blip = 0;
    value = name;
}

void DeletePickup::Activate() {
    Editor& editor = Editor::Get();
    if (editor.mode != ModePickup) {
        Logger& log = Logger::Get();
        Logger::Write(log, Error,
                      "----------------------------[Error]----------------------------");
        Logger::Write(log, Error, "| Tried to delete an object in a invalid editor state");
        Logger::Write(log, Error,
                      "---------------------------------------------------------------");
        return;
    }
    // The record goes with its blip; nothing keeps the handle afterwards.
    if (!DeletePlacedPickup(editor.pickups, editor.selectedObject))
        return;
    editor.selectedObject = 0;
    editor.EndSelection(&PropertyMenuFlags::pickup, PropertyMenuPops(owner),
                        SelectionPrompts::AcceptDelete);
}

EditorUI::Menu* BuildPickupPropertiesMenu(EditorUI::MenuManager& manager) {
    Editor& editor = Editor::Get();
    auto menu =
        std::make_unique<EditorUI::Menu>(std::make_unique<EditorUI::MenuItemTitle>("Pickup"));
    editor.propertyMenuOpen.pickup = true;
    const Handle handle = editor.selectedObject;
    const PickupObject* pickup = SelectedPickup();
    const Vector3 at = game::entity::GetEntityPosition(handle, 1, 0);
    const Vector3 rotation = game::entity::GetEntityRotation(handle);
    AddValue<PickupPositionX>(*menu, "Position x", at.x);
    AddValue<PickupPositionY>(*menu, "Position y", at.y);
    AddValue<PickupPositionZ>(*menu, "Position z", at.z);
    AddValue<PickupRotationX>(*menu, "Rotation x", rotation.x);
    AddValue<PickupRotationY>(*menu, "Rotation y", rotation.y);
    AddValue<PickupRotationZ>(*menu, "Rotation z", rotation.z);
    AddValue<PickupGlow>(*menu, "Glow", pickup != nullptr && pickup->Glow);
    AddValue<SetPickupBlip>(*menu, "Blip", BlipName(pickup != nullptr ? pickup->BlipType : 0));
    menu->Add(std::make_unique<DeletePickup>("Delete pickup"));
    return manager.RegisterTransient(std::move(menu));
}
