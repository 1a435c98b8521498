#include "app/EditorStatus.h"

#include "editor_state/Editor.h"
#include "editor_state/Effect.h"
#include "editor_state/Vehicle.h"
#include "entities/PickupObject.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "ui/InputState.h"
#include "ui/WidgetList.h"

#include <cstdio>
#include <mutex>

namespace {

sim::Vec3 Of(const Vector3& v) {
    return {v.x, v.y, v.z};
}

std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", value);
    return text;
}

const char* PlacingName(PlacingKind kind) {
    switch (kind) {
    case PlacingObject:
        return "object";
    case PlacingPickup:
        return "pickup";
    case PlacingPed:
        return "ped";
    case PlacingEffect:
        return "effect";
    case PlacingLight:
        return "light";
    case PlacingVehicle:
        return "vehicle";
    }
    return "something";
}

std::string ModeName(const Editor& e) {
    switch (e.mode) {
    case ModeNeverOpened:
    case ModeClosed:
        return "closed";
    case ModeIdle:
        return "idle (the crosshair selects)";
    case ModePlacing:
        return std::string("placing ") + PlacingName(e.placingKind);
    case ModeObject:
        return "object selected";
    case ModeLight:
        return "light selected";
    case ModeEffect:
        return "effect selected";
    case ModePed:
        return "ped selected";
    case ModeVehicle:
        return "vehicle selected";
    case ModePickup:
        return "pickup selected";
    }
    return "mode " + std::to_string(static_cast<int>(e.mode));
}

std::string Subject(const Editor& e) {
    auto handle = [](std::int32_t h) { return "handle " + std::to_string(h); };
    switch (e.mode) {
    case ModePlacing:
        switch (e.placingKind) {
        case PlacingObject:
            return e.objectPreview != 0 ? "preview " + handle(e.objectPreview) : "";
        case PlacingPickup:
            return e.pickupPreview != 0
                       ? "preview " + handle(e.pickupPreview) + " pickup " +
                             Hex(static_cast<std::uint32_t>(e.currentPickup.PickupHash))
                       : "";
        case PlacingPed:
            return e.selectedPed != 0 ? "preview " + handle(e.selectedPed) : "";
        case PlacingVehicle:
            return e.selectedVehicle != 0 ? "preview " + handle(e.selectedVehicle) : "";
        case PlacingLight:
            return "light";
        case PlacingEffect:
            return "effect " + e.currentEffect.Asset + "/" + e.currentEffect.Effect;
        }
        return "";
    case ModeObject:
    case ModePickup:
        return handle(e.selectedObject);
    case ModePed:
        return handle(e.selectedPed);
    case ModeVehicle:
        return handle(e.selectedVehicle);
    case ModeEffect:
        return "effect " + e.currentEffect.Asset + "/" + e.currentEffect.Effect;
    case ModeLight:
        return "light";
    default:
        return "";
    }
}

std::int32_t SubjectEntity(const Editor& e) {
    switch (e.mode) {
    case ModePlacing:
        switch (e.placingKind) {
        case PlacingObject:
            return e.objectPreview;
        case PlacingPickup:
            return e.pickupPreview;
        case PlacingPed:
            return e.selectedPed;
        case PlacingVehicle:
            return e.selectedVehicle;
        default:
            return 0;
        }
    case ModeObject:
    case ModePickup:
        return e.selectedObject;
    case ModePed:
        return e.selectedPed;
    case ModeVehicle:
        return e.selectedVehicle;
    default:
        return 0;
    }
}

// The light or effect placed or selected: the light's working copy, the
// effect's record and its looped effect.
PlacedMark SubjectMark(const Editor& e) {
    const bool placing = e.mode == ModePlacing;
    if (e.mode == ModeLight || (placing && e.placingKind == PlacingLight))
        return {'l', Of(e.currentLight.GetPosition()), 0};
    if (e.mode == ModeEffect || (placing && e.placingKind == PlacingEffect))
        return {'e', Of(e.currentEffect.position), e.currentEffect.handle};
    return {};
}

} // namespace

EditorStatus ReadEditorStatus() {
    EditorStatus s;
    ReadEditorStatus(s);
    return s;
}

void ReadEditorStatus(EditorStatus& s) {
    const Editor& e = Editor::Get();
    std::vector<PlacedMark> marks = std::move(s.marks);
    marks.clear();
    s = EditorStatus{};
    s.marks = std::move(marks);
    s.open = e.IsOpen();
    s.mode = ModeName(e);
    const EditorUI::InputState& input = EditorUI::InputState::Get();
    // The map name field is a window that takes the typed keys.
    s.typing = input.TextEntry() ||
               EditorUI::WidgetList::Get().CountOfKind(EditorUI::WidgetSaveMapInput) > 0;
    s.busy = input.Busy();
    if (s.typing)
        s.focus = "typing in a text field";
    else if (input.Focus())
        s.focus = "a window has the keys";
    // The flag holds back the editor's rows: with the editor closed there are
    // none, and it ends on the first frame after it opens again.
    if (s.busy && s.open)
        s.focus += std::string(s.focus.empty() ? "" : ", ") + "busy until Enter is released";
    s.subject = Subject(e);
    s.subjectEntity = SubjectEntity(e);
    s.subjectMark = SubjectMark(e);
    s.mapName = e.currentMapName.empty() ? "(none)" : e.currentMapName;
    s.preview = e.mode == ModePlacing ? s.subjectEntity : 0;

    s.spawnSet = e.spawnSet;
    s.spawn = Of(e.worldSettings->spawnPosition);
    if (s.spawnSet)
        s.marks.push_back({'S', s.spawn});
    s.objects = static_cast<int>(PlacedObjects.size());
    s.peds = static_cast<int>(PlacedPeds.size());
    s.vehicles = static_cast<int>(PlacedVehicles.size());
    s.pickups = static_cast<int>(e.pickups.size());
    s.effects = static_cast<int>(PlacedEffects.size());
    std::lock_guard lock(LightsMutex);
    s.lights = static_cast<int>(PlacedLights.size());
    s.marks.reserve(s.marks.size() + PlacedObjects.size() + PlacedPeds.size() +
                    PlacedVehicles.size() + e.pickups.size() + PlacedEffects.size() +
                    PlacedLights.size());
    for (const auto& o : PlacedObjects)
        if (o)
            s.marks.push_back({'o', Of(o->position), o->handle});
    for (const pPed& p : PlacedPeds)
        s.marks.push_back({'p', Of(p.position), p.handle});
    for (const Vehicle& v : PlacedVehicles)
        s.marks.push_back({'v', Of(v.position), v.handle});
    for (const auto& p : e.pickups)
        if (p)
            s.marks.push_back({'k', Of(p->position), p->handle});
    for (const Effect& fx : PlacedEffects)
        s.marks.push_back({'e', Of(fx.position), fx.handle});
    // A light is drawn by the editor where its record says, frame by frame.
    for (const pLight& l : PlacedLights)
        s.marks.push_back({'l', Of(l.GetPosition()), 0});
}
