// Switching the game to editing and back to play.
#include "editor_state/Editor.h"

#include "editor/ErrorText.h"
#include "editor/ErrorWindow.h"
#include "editor/FreeCamera.h"
#include "editor/MainMenuBackdrop.h"
#include "entities/PedOperations.h"
#include "entities/ScriptRunners.h"
#include "entities/pPed.h"
#include "host/ControlNatives.h"
#include "host/EntityNatives.h"
#include "host/HudNatives.h"
#include "host/Log.h"
#include "host/MapNatives.h"
#include "host/PedGroupNatives.h"
#include "host/PedNatives.h"
#include "host/PlayerNatives.h"
#include "host/PromptManager.h"
#include "host/ScriptEntityNatives.h"
#include "host/ScriptSpawningNatives.h"
#include "host/StreamingNatives.h"
#include "host/WorldNatives.h"
#include "platform/Hook.h"
#include "ui/WidgetList.h"

namespace {

// A weapon the game never grants would hold the opening up for ever.
constexpr int kRearmFrameLimit = 100;

const char* const kEditorTextures[] = {"rpg_meter",   "mp_lobby_textures", "generic_textures",
                                       "commonmenu",  "menu_textures",     "satchel_textures",
                                       "social_club", "persistent_assets", "inventory_items"};

void CreateEditorPrompts() {
    PromptManager& p = PromptManager::Get();
    p.Create("INPUT_JUMP", "Select Object", 1, false, false, "SelectObject", 50);
    p.Create("INPUT_COVER", "Rotate left", 0, false, false, "Rotate_left", 0);
    p.Create("INPUT_ENTER", "Rotate right", 0, false, false, "Rotate_right", 0);
    p.Create("INPUT_JUMP", "Place", 1, false, false, "Place", 10);
    p.Create("INPUT_ATTACK", "Quick Place", 4, false, false, "Quick_Place", 0);
    p.Create("INPUT_FRONTEND_DELETE", "Delete object", 1, false, false, "DeleteObject", 100);
    p.Create("INPUT_ATTACK", "Accept settings", 1, false, false, "AcceptObject", 50);
    p.Create("INPUT_COVER", "Random outfit variation", 4, false, false, "OutfitVariation", 50);
}

// Stops what a placed ped does and puts it back where its record keeps it,
// armed as it was.
void ResetPedForEditing(const pPed& ped) {
    const Handle h = ped.handle;
    game::ped::ClearPedTasksImmediately(h, false, false);
    game::ped::ClearPedSecondaryTask(h);
    game::ped::ClearPedDecorations(h);
    game::ped::ResurrectPed(h);
    game::ped::ReviveInjuredPed(h);
    game::ped::SetPedDamaged(h, false);
    game::ped::ClearPedBloodDamage(h);
    game::ped::SetPedMaxHealth(h, game::ped::GetPedMaxHealth(h));
    game::ped::ClearPedLastDamageBone(h);
    game::ped::ClearPedWetness(h);
    game::ped::ClearPedDamageDecalByZone(h, 10, "ALL");
    for (int zone : {3, 0, 5, 7, 8, 9})
        game::ped::ClearPedBloodDamageByZone(h, zone);
    game::entity::SetPedConfigFlag(h, 171, false);
    game::entity::SetEntityRotation(h, ped.rotation.x, ped.rotation.y, ped.rotation.z);
    game::entity::SetEntityPosition(h, ped.position.x, ped.position.y, ped.position.z, 1, 1, 1);
    game::ped::StopAnimPlayback(h);
    game::map::RemoveAllPedWeapons(h);
    if (ped.Weapon == -1)
        return;
    const GameHash w = ped.WeaponHash;
    for (int frame = 0; frame < kRearmFrameLimit && !game::ped::HasPedGotWeapon(h, w); ++frame) {
        pedops::Arm(h, w, pedops::Arming::Rearm);
        scriptWait(0);
    }
}

} // namespace

void Editor::Open() {
    // No script task runs while the editor is open: it changes the records
    // and the lists they are in.
    StopEntityTasks();
    for (const auto& object : PlacedObjects) {
        game::entity::SetEntityPosition(object->handle, object->position.x, object->position.y,
                                        object->position.z, 1, 1, 1);
        game::entity::SetEntityRotation(object->handle, object->rotation.x, object->rotation.y,
                                        object->rotation.z);
    }
    for (std::string& text : FailedScriptErrors())
        ShowErrorWindow("Script Error", WithoutTrailingLineBreaks(std::move(text)));
    EditorUI::WidgetList::Get().Open(std::make_unique<EditorUI::MainMenu>());

    const Handle playerPed = game::player::GetPlayerPed(game::player::PlayerId());
    if (game::spawning::PedIsOnMount(playerPed))
        game::ped::RemovePedFromMount(playerPed);
    PromptManager::Get().storedValue = game::control::UiPromptSetRegisterHorizontalOrientation();
    game::hud::PlayFrontendSound("Core_Fill_Up", "Consumption_Sounds", 1);
    for (const char* dictionary : kEditorTextures)
        game::streaming::RequestStreamedTextureDict(dictionary);
    mode = ModeIdle;
    game::hud::ClearAllHelpMessages();
    game::hud::DisplayHud(false);
    returnPosition = game::entity::GetEntityPosition(playerPed, 0, 0);
    CreateEditorPrompts();

    if (PlacedPeds.empty())
        return;
    for (std::size_t i = 0; i < PlacedPeds.size(); ++i) {
        const pPed ped = PlacedPeds[i]; // the re-arming waits frames
        ResetPedForEditing(ped);
    }
    for (std::int32_t group : worldSettings->customGroups)
        game::ped::RemoveRelationshipGroup(group);
}
