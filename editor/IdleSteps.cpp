// The steps of the editor's frame around the selection: the crosshair and
// "SelectObject" (mode 2), the radial quick menu, the selected ped following
// the crosshair (mode 7), the spawn marker and the 200 ms world upkeep.
#include "editor/EditorSteps.h"

#include "editor/EditingSteps.h"
#include "editor/EditorDeletes.h"
#include "editor/RadialQuickMenu.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pPed.h"
#include "host/ControlNatives.h"
#include "host/EntityNatives.h"
#include "host/HudNatives.h"
#include "host/PromptManager.h"
#include "host/Raycast.h"
#include "host/Ticks.h"
#include "host/WorldNatives.h"
#include "platform/System.h"
#include "ui/InputState.h"
#include "ui/WidgetList.h"

namespace editing {

namespace {

constexpr float kSelectRayLength = 100.0f;
constexpr std::uint32_t kUpkeepPeriodMs = 200;
// How near its point a deleted world object is looked for while editing.
constexpr float kUpkeepSearchRadius = 1.5f;

void DrawCrosshair(int grey) {
    game::hud::DrawSprite("generic_textures", "filter_dot", 0.5f, 0.5f, 0.005f, 0.0099f, 0.0f, grey,
                          grey, grey, 200);
}

void Select(Editor& editor, Handle entity) {
    if (game::entity::IsEntityPed(entity)) {
        if (const pPed* ped = FindPlacedPed(entity)) {
            editor.selectedPed = ped->Id();
            editor.mode = ModePed;
        }
        return;
    }
    if (game::entity::IsEntityVehicle(entity)) {
        if (FindPlacedVehicle(entity) != nullptr) {
            editor.selectedVehicle = entity;
            editor.mode = ModeVehicle;
        }
        return;
    }
    PromptManager::Get().Hide("SelectObject");
    editor.selectedObject = entity;
    editor.mode = FindPlacedPickup(editor, entity) != nullptr ? ModePickup : ModeObject;
}

} // namespace

void DrawSpawnMarker(const Editor& editor) {
    const Vector3& at = editor.worldSettings->spawnPosition;
    game::hud::DrawWorldMarker(static_cast<GameHash>(0x94FDAE17u), at.x, at.y, at.z, 0.0f, 5, 5,
                               150, 0);
}

void MoveSelectedPed(Editor& editor) {
    if (const pPed* ped = FindPlacedPed(editor.selectedPed)) {
        const Handle h = ped->handle;
        game::entity::QueryEntityAtCoords(h, ped->position.x, ped->position.y, ped->position.z);
        if (!game::control::IsGameControlPressed(game::world::HashString("INPUT_AIM")))
            return;
        RayHit ray = RaycastFromCameraFiltered(kSelectRayLength, -1, editor.cameraHandle, h);
        if (ray.hit != 0 && !game::entity::IsEntityPed(ray.entity))
            game::entity::SetEntityPosition(h, ray.end.x, ray.end.y, ray.end.z, 1, 1, 1);
        if (game::control::IsGameControlPressed(game::world::HashString("INPUT_COVER")))
            game::entity::SetEntityHeading(h, game::entity::GetEntityHeading(h) + 1.0f);
        else if (game::control::IsGameControlPressed(game::world::HashString("INPUT_ENTER")))
            game::entity::SetEntityHeading(h, game::entity::GetEntityHeading(h) - 1.0f);
    }
}

void RunWorldUpkeep(Editor& editor) {
    const std::uint32_t now = platform::GetTickCount();
    if (!ticks::Passed(now, editor.upkeepTick))
        return;
    const WorldSettings& world = *editor.worldSettings;
    if (world.SnowCoverage != -1 || world.Guarmahorizon) {
        game::world::SetSnowCoverage(world.SnowCoverage);
        game::world::ApplyGuarmaHorizon(world.Guarmahorizon);
    }
    if (world.NoTrains)
        game::world::RemoveAllTrains();
    PurgeDeletedObjects(editor, kUpkeepSearchRadius);
    editor.upkeepTick = now + kUpkeepPeriodMs;
}

void DropRadialMenu() {
    EditorUI::InputState& input = EditorUI::InputState::Get();
    if (!input.RadialMenu())
        return;
    input.CloseRadialMenu();
    EditorUI::WidgetList::Get().Walk([](EditorUI::Widget& widget) {
        if (auto* wheel = dynamic_cast<EditorUI::RadialQuickMenu*>(&widget))
            wheel->Close();
        return true;
    });
}

void RunSelection(Editor& editor) {
    if (editor.propertyMenuOpen.ped)
        editor.propertyMenuOpen.ped = false;
    RayHit ray = RaycastFromCamera(kSelectRayLength, editor.cameraHandle);
    const Handle entity = ray.entity;
    const bool usable = ray.hit != 0 && game::entity::EntityExists(entity) &&
                        game::entity::GetEntityModel(entity) != 0;

    // The wheel is served every idle frame, so that letting go of
    // look-behind always closes it and frees the camera.
    const EditorUI::RadialResult wheel = UpdateRadialQuickMenu(usable ? entity : 0);
    if (wheel.selection == EditorUI::RadialDelete)
        DeleteEntityOfItsKind(editor, wheel.target);

    if (!usable || editor.mode != ModeIdle) {
        PromptManager::Get().DisableSelect();
        DrawCrosshair(85);
        return;
    }
    if (!EditorUI::InputState::Get().RadialMenu()) {
        DrawCrosshair(255);
        PromptManager::Get().Show("SelectObject");
    }
    if (HoldCompleted("SelectObject") && game::entity::EntityExists(entity))
        Select(editor, entity);
}

} // namespace editing
