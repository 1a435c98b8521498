// The actions that start a placement: each makes the preview (or the entity
// that follows the crosshair until it is placed) and sets the editor placing.
#include "editor_state/Editor.h"

#include "editor/EditingSteps.h"
#include "editor/SelectionEdits.h"
#include "editor_state/Vehicle.h"
#include "entities/PedOperations.h"
#include "entities/pPed.h"
#include "host/EntityNatives.h"
#include "host/MapNatives.h"
#include "host/NetworkNatives.h"
#include "host/PedNatives.h"
#include "host/PromptManager.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptPedTaskNatives.h"
#include "host/ScriptPlayerNatives.h"
#include "host/ScriptWorldNatives.h"
#include "host/WorldNatives.h"

#include <algorithm>
#include <mutex>

namespace {

// Where the crosshair points when a ped, vehicle, effect or copy starts.
constexpr float kStartRayLength = 250.0f;
constexpr std::uint32_t kAnimalPollMs = 5;
constexpr int kLightIdTries = 64;

// Outfit variation, ped flags and the ped's own set-up after creation; the
// last two steps differ between people and animals.
void PreparePed(Handle ped, bool person) {
    game::player::ApplyPedModelChange(ped);
    game::entity::SetPedConfigFlag(ped, 130, false);
    game::network::NetworkRegisterEntityAsNetworked(ped);
    game::network::NetworkSetEntityOnlyExistsForParticipants(ped, false);
    const std::int32_t networkId = game::network::PedToNet(ped);
    game::ped::SettlePedOutfit(ped, true);
    game::ped::RefreshPedOutfit(ped);
    if (game::network::NetworkDoesNetworkIdExist(networkId)) {
        game::entity::SetEntityShouldFreezeWaitingOnCollision(ped, true);
        if (game::network::NetworkGetEntityIsNetworked(ped)) {
            game::network::SetNetworkIdExistsOnAllMachines(networkId, true);
            game::network::IsNetworkIdOwnedByParticipant(networkId);
        }
    }
    if (person) {
        game::ped::SetPedCanUseAutoConversationLookat(ped, true);
        game::player::SetPedRandomOutfitVariation(ped);
    }
}

bool LightIdInUse(std::int32_t id) {
    std::lock_guard<std::mutex> lock(LightsMutex);
    return std::any_of(PlacedLights.begin(), PlacedLights.end(),
                       [id](const pLight& light) { return light.id == id; });
}

// A new light id from the game's random numbers (1 to 90000) that no placed
// light carries; the ids tie the current light to its placed copy.
std::int32_t NewLightId() {
    for (int i = 0; i < kLightIdTries; ++i) {
        const std::int32_t id = game::world::RandomIntInRange(1, 90000);
        if (!LightIdInUse(id))
            return id;
    }
    std::lock_guard<std::mutex> lock(LightsMutex);
    std::int32_t highest = 90000;
    for (const pLight& light : PlacedLights)
        highest = std::max(highest, light.id);
    return highest + 1;
}

// The new ped (a person or an animal) follows the crosshair, already listed
// in PlacedPeds with the record's defaults.
void FollowCrosshair(Editor& editor, Handle ped, GameHash model, const Vector3& where) {
    editor.selectedPed = ped;
    pPed record;
    record.handle = ped;
    record.Task = 0;
    record.Preset = -1;
    record.Gravity = true;
    record.Scale = 1.0f;
    record.Weapon = -1;
    record.Hash = model;
    record.position = where;
    record.rotation = game::entity::GetEntityRotation(ped);
    PlacedPeds.push_back(std::move(record));
    editor.placingKind = PlacingPed;
    editor.mode = ModePlacing;
    PromptManager& prompts = PromptManager::Get();
    prompts.Hide("SelectObject");
    prompts.ShowPlacementSet();
}

} // namespace

void Editor::StartObjectPlacement(GameHash model) {
    editing::StoreSelection(*this);
    if (objectPreview != 0) {
        DeleteObject(objectPreview);
        objectPreview = 0;
    } else if (game::entity::GetEntityModel(objectPreview) == model) {
        return;
    }
    pObject preview = pObject::Preview(model);
    if (!preview.valid) {
        mode = ModeIdle;
        return;
    }
    if (selectedObject != 0) {
        const Vector3 turn = game::entity::GetEntityRotation(selectedObject);
        game::entity::SetEntityRotation(preview.handle, turn.x, turn.y, turn.z);
    }
    objectPreview = preview.handle;
    mode = ModePlacing;
    placingKind = PlacingObject;
    PromptManager::Get().ShowPlacementSet();
}

void Editor::StartPickupPlacement(GameHash pickupHash, GameHash model) {
    editing::StoreSelection(*this);
    if (pickupPreview != 0) {
        DeleteObject(pickupPreview);
        pickupPreview = 0;
    } else if (game::entity::GetEntityModel(pickupPreview) == model) {
        return;
    }
    PickupObject pickup(pickupHash, model, Vector3(), Vector3());
    PromptManager& prompts = PromptManager::Get();
    prompts.Hide("SelectObject");
    prompts.Hide("Quick_Place"); // a pickup has no quick place
    placingKind = PlacingPickup;
    mode = ModePlacing;
    // The editor's own placement prompts, shown; made only when the editor
    // has none (so that starting pickup after pickup adds no prompts).
    if (!prompts.Exists("Rotate_left"))
        prompts.Create("INPUT_COVER", "Rotate left", 0, true, true, "Rotate_left", 0);
    if (!prompts.Exists("Rotate_right"))
        prompts.Create("INPUT_ENTER", "Rotate right", 0, true, true, "Rotate_right", 0);
    if (!prompts.Exists("Place"))
        prompts.Create("INPUT_JUMP", "Place", 1, true, true, "Place", 10);
    editing::ShowPrompts({"Rotate_left", "Rotate_right", "Place"});
    pickupPreview = pickup.handle;
    currentPickup = pickup;
}

void Editor::StartEffectPlacement(const std::string& asset, const std::string& effect) {
    editing::StoreSelection(*this);
    game::ped::RequestParticleAsset(asset.c_str());
    const Vector3 where = editing::CrosshairPoint(*this, kStartRayLength);
    game::ped::UseParticleAsset(asset.c_str());
    const Handle handle = game::world::StartLoopedParticleEffect(effect.c_str(), where.x, where.y,
                                                                 where.z, 0.0f, 0.0f, 0.0f, 1.0f);
    Effect started;
    started.handle = handle;
    started.Scale = 1.0f;
    started.Asset = asset;
    started.Effect = effect;
    started.position = where;
    currentEffect = started;
    PlacedEffects.push_back(started);
    placingKind = PlacingEffect;
    mode = ModeEffect;
    PromptManager::Get().Hide("SelectObject");
}

void Editor::StartLightPlacement() {
    editing::StoreSelection(*this);
    currentLight.id = NewLightId();
    currentLight.blue = game::world::RandomIntInRange(0, 255);
    currentLight.green = game::world::RandomIntInRange(0, 255);
    currentLight.red = game::world::RandomIntInRange(0, 255);
    currentLight.range = 5.0f;
    currentLight.intensity = 70.0f;
    placingKind = PlacingLight;
    mode = ModePlacing;
    editing::HidePrompts({"Quick_Place", "SelectObject", "DeleteObject"});
    editing::ShowPrompts({"Rotate_left", "Rotate_right", "Place"});
}

void Editor::StartVehiclePlacement(const std::string& modelName) {
    editing::StoreSelection(*this);
    const Vector3 where = editing::CrosshairPoint(*this, kStartRayLength);
    const GameHash model = game::world::HashString(modelName.c_str());
    if (!editing::LoadModelFor(model, 0))
        return;
    // Only a vehicle still following the crosshair gives way to the new one;
    // a placed vehicle (selected or not) stays.
    if (mode == ModePlacing && placingKind == PlacingVehicle && selectedVehicle != 0) {
        auto it = std::find_if(PlacedVehicles.begin(), PlacedVehicles.end(),
                               [this](const Vehicle& v) { return v.handle == selectedVehicle; });
        if (it != PlacedVehicles.end()) {
            Handle previous = it->handle;
            PlacedVehicles.erase(it);
            game::world::DeleteVehicleEntity(&previous);
        }
    }
    selectedVehicle = 0;
    const Handle created =
        game::world::CreateVehicleAt(model, where.x, where.y, where.z, 0.0f, 0, 0);
    if (created == 0 || !game::entity::EntityExists(created)) {
        if (mode == ModePlacing && placingKind == PlacingVehicle) {
            editing::HidePlacementPrompts();
            mode = ModeIdle;
        }
        return;
    }
    Vehicle vehicle;
    vehicle.handle = created;
    vehicle.model = model;
    vehicle.position = game::entity::GetEntityPosition(created, 0, 0);
    PlacedVehicles.push_back(vehicle);
    selectedVehicle = created;
    mode = ModePlacing;
    placingKind = PlacingVehicle;
    editing::HidePrompts({"SelectObject", "DeleteObject"});
    editing::ShowPrompts({"Rotate_left", "Rotate_right", "Place", "Quick_Place"});
}

void Editor::StartPedPlacement(const std::string& modelName) {
    editing::StoreSelection(*this);
    const Vector3 where = editing::CrosshairPoint(*this, kStartRayLength);
    const GameHash model = game::world::HashString(modelName.c_str());
    if (!editing::LoadModelFor(model, 0))
        return;
    const Handle ped = game::ped::CreatePedAt(model, where.x, where.y, where.z, 1, 1, 0, 0);
    if (ped == 0 || !game::entity::EntityExists(ped))
        return;
    PreparePed(ped, true);
    FollowCrosshair(*this, ped, model, where);
}

void Editor::StartAnimalPlacement(GameHash model) {
    editing::StoreSelection(*this);
    const Vector3 where = editing::CrosshairPoint(*this, kStartRayLength);
    if (!editing::LoadModelFor(model, kAnimalPollMs))
        return;
    const Handle animal = game::ped::CreatePedAt(model, where.x, where.y, where.z, 0, 0, 0, 0);
    game::player::SetPedRandomOutfitVariation(animal);
    PreparePed(animal, false);
    if (animal == 0 || !game::entity::EntityExists(animal))
        return;
    FollowCrosshair(*this, animal, model, where);
}

void Editor::CopyPed(GameHash model) {
    const pPed* found = editing::FindPlacedPed(selectedPed);
    if (found == nullptr)
        return;                 // only a placed ped is copied
    const pPed source = *found; // PlacedPeds grows below
    const Vector3 where = editing::CrosshairPoint(*this, kStartRayLength);
    if (!editing::LoadModelFor(model, 0))
        return;
    const Handle copy = game::ped::CreatePedAt(model, where.x, where.y, where.z, 0, 0, 0, 0);
    if (copy == 0 || !game::entity::EntityExists(copy))
        return;
    game::player::SetPedRandomOutfitVariation(copy);

    pPed record;
    record.handle = copy;
    record.Task = source.Task;
    record.Weapon = source.Weapon;
    record.WeaponHash = source.WeaponHash;
    record.Money = source.Money;
    record.ConfigFlag = source.ConfigFlag;
    record.Group = source.Group;
    record.Hat = source.Hat;
    record.Mask = source.Mask;
    record.Pants = source.Pants;
    record.Boots = source.Boots;
    record.Badge = source.Badge;
    record.Gloves = source.Gloves;
    record.Coat = source.Coat;
    record.Shirt = source.Shirt;
    record.Chaps = source.Chaps;
    record.Hair = source.Hair;
    record.Vest = source.Vest;
    record.Gunbelt = source.Gunbelt;
    record.Scale = source.Scale;
    record.Handcuffed = source.Handcuffed;
    record.Drunk = source.Drunk;
    record.Gravity = source.Gravity;
    record.DropWeaponOnDeath = source.DropWeaponOnDeath;
    record.Hash = source.Hash;
    record.Scenario = source.Scenario;
    record.position = source.position;
    pedops::Dress(copy, source, pedops::Outfit::WithoutChapsCoatAndGunbelt);
    game::map::SetPedScale(copy, source.Scale);
    PlacedPeds.push_back(std::move(record));

    game::map::SetPedScale(copy, source.Scale);
    const Vector3 turn = game::entity::GetEntityRotation(source.handle);
    game::entity::SetEntityRotation(copy, turn.x, turn.y, turn.z);
    if (source.Weapon >= 0)
        pedops::Arm(copy, source.WeaponHash);
    editing::HidePrompts({"Quick_Place", "SelectObject", "DeleteObject"});
    editing::ShowPrompts({"Rotate_left", "Rotate_right", "Place"});
    selectedPed = copy;
    placingKind = PlacingPed;
    mode = ModePlacing;
}
