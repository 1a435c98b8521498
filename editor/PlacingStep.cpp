// Mode 3: the preview follows the point under the crosshair, turns while the
// rotate prompts are held and is placed by "Place" or "Quick_Place".
#include "editor/EditorSteps.h"

#include "editor/EditingSteps.h"
#include "editor_state/Editor.h"
#include "entities/pPed.h"
#include "host/ControlNatives.h"
#include "host/EntityNatives.h"
#include "host/PromptManager.h"
#include "host/Raycast.h"

namespace editing {

namespace {

constexpr float kPreviewRayLength = 100.0f;

// The entity that follows the crosshair for the kind, and the ray's flags.
Handle Follower(const Editor& editor, int* flags) {
    switch (editor.placingKind) {
    case PlacingPed:
        *flags = -1;
        return editor.selectedPed;
    case PlacingVehicle:
        *flags = 1;
        return editor.selectedVehicle;
    case PlacingPickup:
        *flags = 1;
        return editor.pickupPreview;
    default:
        *flags = -1;
        return editor.objectPreview;
    }
}

void FollowCrosshair(Editor& editor, Handle follower, int flags) {
    RayHit ray = RaycastFromCameraFiltered(kPreviewRayLength, flags, editor.cameraHandle, follower);
    if (ray.hit == 0)
        return; // over the sky the preview stays where it is
    const Vector3& at = ray.end;
    switch (editor.placingKind) {
    case PlacingPed:
        if (pPed* ped = FindPlacedPed(editor.selectedPed))
            ped->SetPosition(at);
        break;
    case PlacingVehicle:
        game::entity::SetEntityPosition(editor.selectedVehicle, at.x, at.y, at.z, 1, 1, 1);
        break;
    case PlacingPickup:
        if (game::entity::EntityExists(editor.pickupPreview))
            game::entity::SetEntityPosition(editor.pickupPreview, at.x, at.y, at.z, 1, 1, 1);
        break;
    case PlacingLight:
        editor.currentLight.Draw();
        editor.currentLight.SetPosition(at.x, at.y, at.z);
        break;
    default:
        game::entity::SetEntityPosition(editor.objectPreview, at.x, at.y, at.z, 1, 1, 1);
        break;
    }
}

void Turn(Editor& editor, Handle follower, float degrees) {
    if (editor.placingKind == PlacingPed || editor.placingKind == PlacingVehicle) {
        game::entity::SetEntityHeading(follower,
                                       game::entity::GetEntityHeading(follower) + degrees);
    } else if (editor.placingKind != PlacingLight) {
        const Vector3 r = game::entity::GetEntityRotation(follower);
        game::entity::SetEntityRotation(follower, r.x, r.y, r.z + degrees);
    }
}

void Place(Editor& editor) {
    switch (editor.placingKind) {
    case PlacingPickup:
        editor.PlacePickup();
        break;
    case PlacingLight:
        editor.PlaceLight();
        break;
    case PlacingPed:
        editor.PlacePed();
        break;
    case PlacingVehicle:
        editor.PlaceVehicle();
        break;
    default:
        editor.PlaceObject(false);
        break;
    }
}

void QuickPlace(Editor& editor) {
    switch (editor.placingKind) {
    case PlacingPed:
        editor.PlacePed();
        break;
    case PlacingVehicle:
        editor.PlaceVehicle();
        break;
    case PlacingPickup:
    case PlacingLight:
        break; // neither has a quick place
    default:
        editor.PlaceObject(true);
        break;
    }
}

} // namespace

void RunPlacing(Editor& editor) {
    int flags = -1;
    const Handle follower = Follower(editor, &flags);
    FollowCrosshair(editor, follower, flags);
    if (BeingPressed("Rotate_left"))
        Turn(editor, follower, 1.0f);
    if (BeingPressed("Rotate_right"))
        Turn(editor, follower, -1.0f);

    // One "Place" and one "Quick_Place" at most per frame, and none once a
    // place has ended the placing: several prompts may carry the id.
    bool placed = false;
    bool quickPlaced = false;
    for (std::size_t i = 0; i < PromptList.size() && editor.mode == ModePlacing; ++i) {
        const Prompt prompt = PromptList[i];
        if (!placed && prompt.id == "Place" &&
            game::control::HasPromptHoldCompleted(prompt.handle)) {
            placed = true;
            Place(editor);
        } else if (!quickPlaced && prompt.id == "Quick_Place" &&
                   game::control::HasPromptPressCompleted(prompt.handle)) {
            quickPlaced = true;
            QuickPlace(editor);
        }
    }
}

} // namespace editing
