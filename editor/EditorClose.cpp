// Switching the game back to play: the player returns, the editor's textures,
// camera and prompts go, and every placed ped gets its group, its
// relationships and its task, so that the map plays.
#include "editor_state/Editor.h"

#include "editor/FreeCamera.h"
#include "editor/SelectionEdits.h"
#include "entities/PedOperations.h"
#include "entities/ScriptRunners.h"
#include "entities/pPed.h"
#include "host/ControlNatives.h"
#include "host/EntityNatives.h"
#include "host/HudNatives.h"
#include "host/Log.h"
#include "host/PedGroupNatives.h"
#include "host/PedNatives.h"
#include "host/PlayerNatives.h"
#include "host/PromptManager.h"
#include "host/ScriptCameraNatives.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptPlayerNatives.h"
#include "host/ScriptSpawningNatives.h"
#include "host/StreamingNatives.h"
#include "ui/InputState.h"
#include "ui/WidgetList.h"

namespace {

const char* const kDashes = "------------------------------------------------";
const char* const kReleasedTextures[] = {"mp_lobby_textures", "generic_textures", "commonmenu"};
const char* const kCustomGroupNames[] = {"Custom_Group1", "Custom_Group2", "Custom_Group3",
                                         "Custom_Group4", "Custom_Group5"};
// The ped config flag a ped joining a map group gets.
constexpr int kGroupMemberFlag = 279;
constexpr float kFullStamina = 100.0f;
constexpr float kHatedTargetRadius = 100.0f;
constexpr int kFadeInMs = 1000;
constexpr int kCameraEaseMs = 3000;

void LogNote(const char* text) {
    Logger::Write(Logger::Get(), ::Note, text);
}

// The editor's own state: menus, focus, logging, the prompt orientation, the
// exit sound and the fade back in.
void LeaveEditorUi() {
    game::player::SetEveryoneIgnorePlayer(game::player::PlayerId(), false);
    ClearScriptFailures();
    EditorUI::WidgetList::Get().Clear();
    EditorUI::InputState::Get().WindowsClosed();
    LogNote(kDashes);
    LogNote("| Editor closing..");
    LogNote("| Resetting prompt states....");
    game::control::UiPromptClearHorizontalOrientation(PromptManager::Get().storedValue);
    game::hud::PlayFrontendSound("Exit", "SSCRFT_Sounds", 1);
    game::camera::DoScreenFadeIn(kFadeInMs);
}

// Health, wetness, stamina, special ability, firing and wanted level as they
// are in play.
void RestorePlayerCondition(std::int32_t player, Handle playerPed) {
    game::entity::SetEntityHealth(playerPed, game::entity::GetEntityMaxHealth(playerPed));
    game::ped::ClearPedWetness(playerPed);
    game::player::RestorePlayerStamina(player, kFullStamina);
    game::player::SpecialAbilityStartRestore(player);
    game::player::SetPlayerFiringDisabled(playerPed, false);
    game::player::ClearPlayerWanted(player);
}

// To the map's spawn point (with the mount, if the player rides) or back
// where the editor was opened.
void ReturnPlayer(const Editor& editor, Handle playerPed) {
    if (!editor.spawnSet) {
        const Vector3& back = editor.returnPosition;
        game::entity::SetEntityPosition(game::entity::GetPlayerPedHandle(), back.x, back.y, back.z,
                                        0, 0, 1);
        return;
    }
    const Vector3& spawn = editor.worldSettings->spawnPosition;
    if (game::spawning::PedIsOnMount(playerPed))
        game::entity::SetEntityPosition(game::spawning::PedMount(playerPed), spawn.x, spawn.y,
                                        spawn.z, 0, 0, 0);
    else
        game::entity::SetEntityPosition(game::entity::GetPlayerPedHandle(), spawn.x, spawn.y,
                                        spawn.z, 0, 0, 1);
}

// Visible, solid and no longer ignored or invincible (set twice, as the game
// sometimes misses the first).
void ShowPlayerAgain(Handle playerPed) {
    const std::int32_t player = game::player::PlayerId();
    for (int twice = 0; twice < 2; ++twice) {
        game::player::SetEveryoneIgnorePlayer(player, false);
        game::entity::SetEntityVisibility(playerPed, true);
        game::entity::SetEntityCollidable(playerPed, true, true);
        game::player::SetPlayerInvincible(player, false);
    }
}

// The HUD back, the editor's camera destroyed and the game camera eased in.
void DropEditorCamera(Editor& editor) {
    game::hud::DisplayHud(true);
    game::camera::DestroyCam(editor.cameraHandle, false);
    game::camera::RenderScriptCams(false, false, kCameraEaseMs, true, false, false);
    editor.cameraHandle = 0;
    if (TheFreeCamera)
        TheFreeCamera->camera = 0;
}

void DeleteEditorPrompts() {
    for (const Prompt& prompt : PromptList)
        game::control::UiPromptDelete(prompt.handle);
    PromptList.clear();
}

// Group 1, 2 or 3 of the map: a game group made on first use and kept while
// the game still knows it; the first ped of a new group leads it.
void JoinPedGroup(WorldSettings& world, Handle ped, int group) {
    std::int32_t& groupHandle = world.pedGroups[group - 1];
    if (!game::ped::DoesGroupExist(groupHandle)) {
        groupHandle = game::ped::CreateGroup(0);
        game::entity::SetPedConfigFlag(ped, kGroupMemberFlag, true);
        game::ped::SetPedAsGroupLeader(ped, groupHandle);
    } else {
        game::entity::SetPedConfigFlag(ped, kGroupMemberFlag, true);
        game::ped::SetPedAsGroupMember(ped, groupHandle);
    }
}

// Targetable, looking at whom it talks to, its tasks cleared, in its map
// group and free to move.
void ReleasePlacedPeds(WorldSettings& world, std::int32_t player) {
    for (const pPed& ped : PlacedPeds) {
        const Handle handle = ped.handle;
        game::ped::SetPedCanBeTargettedByPlayer(handle, player, true);
        game::ped::SetPedCanBeTargetted(handle, true);
        game::ped::SetPedCanUseAutoConversationLookat(handle, true);
        game::ped::SetPedModelIsSuppressed(handle, false);
        game::ped::ClearPedTasksImmediately(handle, true, true);
        if (ped.Group >= 1 && ped.Group <= 3)
            JoinPedGroup(world, handle, ped.Group);
        game::entity::FreezeEntity(handle, false);
    }
}

// The relationship levels of the world settings, set both ways between the
// player's group and the custom groups. relations[]: player and 1..6 (0-5),
// 1 and 2..6 (6-10), 2 and 3..6 (11-14), 3 and 4..6 (15-17), ...
void ApplyRelationships(const WorldSettings& world) {
    const std::int32_t player = world.playerRelationshipGroup;
    const std::int32_t* groups = world.customGroups;
    const std::int32_t* levels = world.relations;
    struct Pair {
        std::int32_t level, group, otherGroup;
    };
    const Pair pairs[] = {
        {levels[0], player, groups[0]},     {levels[1], player, groups[1]},
        {levels[2], player, groups[2]},     {levels[6], groups[0], groups[1]},
        {levels[7], groups[0], groups[2]},  {levels[8], groups[0], groups[3]},
        {levels[11], groups[1], groups[2]}, {levels[12], groups[3], groups[1]},
        {levels[15], groups[2], groups[3]},
    };
    for (const Pair& pair : pairs) {
        game::ped::SetRelationshipBetweenGroups(pair.level, pair.group, pair.otherGroup);
        game::ped::SetRelationshipBetweenGroups(pair.level, pair.otherGroup, pair.group);
    }
}

void MakeRelationshipGroups(WorldSettings& world, Handle playerPed) {
    for (int i = 0; i < 5; ++i)
        game::ped::AddRelationshipGroup(kCustomGroupNames[i], &world.customGroups[i]);
    world.playerRelationshipGroup = game::ped::GetPedRelationshipGroupHash(playerPed);
    ApplyRelationships(world);
}

// Each placed ped in its custom group, hating and fighting the peds around
// it that its group hates.
void SetPedHostility(const WorldSettings& world) {
    for (const pPed& ped : PlacedPeds) {
        if (ped.Group >= 1 && ped.Group <= 4)
            game::ped::SetPedRelationshipGroupHash(ped.handle, world.customGroups[ped.Group - 1]);
        game::ped::RegisterHatedTargetsAroundPed(ped.handle, kHatedTargetRadius);
        game::ped::TaskCombatHatedTargetsAroundPed(ped.handle, kHatedTargetRadius);
    }
}

} // namespace

void Editor::Close() {
    // A selection still open (the main menu's "Exit" under a vehicle's
    // popped menu) is kept as its accept keeps it.
    editing::StoreSelection(*this);
    LeaveEditorUi();

    const std::int32_t player = game::player::GetPlayerIndex();
    const Handle playerPed = game::player::GetPlayerPed(player);
    RestorePlayerCondition(player, playerPed);
    ReturnPlayer(*this, playerPed);
    for (const char* dictionary : kReleasedTextures)
        game::streaming::SetStreamedTextureDictAsNoLongerNeeded(dictionary);
    LogNote("| Unloading ui textures....");
    ShowPlayerAgain(playerPed);
    DropEditorCamera(*this);

    DeleteEditorPrompts();
    mode = ModeClosed;
    popOneRequest = true;

    WorldSettings& world = *worldSettings;
    ReleasePlacedPeds(world, player);
    MakeRelationshipGroups(world, playerPed);
    SetPedHostility(world);
    for (const pPed& ped : PlacedPeds)
        pedops::StartTask(ped, playerPed);
    LogNote("| Ped Tasks set....editor closed");
    LogNote(kDashes);
}
