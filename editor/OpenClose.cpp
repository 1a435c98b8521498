// Switching the game to editing and back to play.
#include "editor_state/Editor.h"

#include "editor/ErrorWindow.h"
#include "editor/FreeCamera.h"
#include "editor/MainMenuBackdrop.h"
#include "entities/ScriptRunners.h"
#include "entities/pPed.h"
#include "host/EntityNatives.h"
#include "host/HudNatives.h"
#include "host/Log.h"
#include "host/NativeInvoke.h"
#include "host/PedNatives.h"
#include "host/PromptManager.h"
#include "host/WorldNatives.h"
#include "platform/Hook.h"
#include "ui/WidgetList.h"

using native::Invoke;

namespace {

// A weapon the game never grants would hold the opening up for ever.
constexpr int kRearmFrameLimit = 100;

const char* const kEditorTextures[] = {"rpg_meter",   "mp_lobby_textures", "generic_textures",
                                       "commonmenu",  "menu_textures",     "satchel_textures",
                                       "social_club", "persistent_assets", "inventory_items"};
const char* const kReleasedTextures[] = {"mp_lobby_textures", "generic_textures", "commonmenu"};
const char* const kDashes = "------------------------------------------------";

std::int32_t PlayerIndex() {
    return Invoke<std::int32_t>(0x217E9DC48139933D);
}
Handle PlayerPedOf(std::int32_t player) {
    return Invoke<Handle>(0x275F255ED201B937, player);
}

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
    Invoke(0xAAA34F8A7CB32098, h, 0, 0);
    for (std::uint64_t hash : {0x176CECF6F920D707ull, 0x0E5173C163976E38ull, 0x71BC8E838B9C6035ull,
                               0x8D8ACD8388CD99CEull})
        Invoke(hash, h);
    Invoke(0xDACE03C65C6666DB, h, 0);
    Invoke(0x8FE22675A5A45817, h);
    Invoke(0xF5F6378C4F3419D3, h, Invoke<std::int32_t>(0x4700A416E8324EF3, h));
    Invoke(0x8EF6B7AC68E2F01B, h);
    Invoke(0x9C720776DAA43E7E, h);
    Invoke(0x523C79AEEFCC4A2A, h, 10, "ALL");
    for (int n : {3, 0, 5, 7, 8, 9})
        Invoke(0x56E3B78C5408D9F4, h, n);
    Invoke(0x1913FE4CBF41C463, h, 171, 0);
    SetEntityRotation(h, ped.rotation.x, ped.rotation.y, ped.rotation.z);
    SetEntityPosition(h, ped.position.x, ped.position.y, ped.position.z, 1, 1, 1);
    Invoke(0xEE08C992D238C5D1, h, 0, 0);
    Invoke(0xF25DF915FA38C5F3, h, 1, 1);
    if (ped.Weapon == -1)
        return;
    const GameHash w = ped.WeaponHash;
    for (int frame = 0; frame < kRearmFrameLimit && !Invoke<bool>(0x8DECB02F88F428BC, h, w, 0, 0);
         ++frame) {
        Invoke(0x5E3BDDBCB83F3D84, h, w, 100, 1, 0, Invoke<std::int32_t>(0xEDCA14CA5199FF25, w), 0,
               0.5f, 1.0f, 0, 0, 0, 0);
        GivePedWeapon(h, w);
        Invoke(0x14E56BC5B5DB6A19, h, w, 100);
        SetPedCurrentWeapon(h, w);
        Invoke(0xADF692B254977C0C, h, w, 1, 0, 0, 0);
        Invoke(0x0725A4CCFDED9A70, h, 1, 0, 0, 0);
        scriptWait(0);
    }
}

} // namespace

void Editor::Open() {
    for (const auto& object : PlacedObjects) {
        SetEntityPosition(object->handle, object->position.x, object->position.y,
                          object->position.z, 1, 1, 1);
        SetEntityRotation(object->handle, object->rotation.x, object->rotation.y,
                          object->rotation.z);
    }
    for (std::string& text : FailedScriptErrors())
        ShowErrorWindow("Script Error", std::move(text));
    EditorUI::WidgetList::Get().Open(std::make_unique<EditorUI::MainMenu>());

    const Handle playerPed = PlayerPedOf(PlayerIndex());
    if (Invoke<bool>(0x460BC76A0E10655E, playerPed))
        Invoke(0x5337B721C51883A9, playerPed, 1, 1);
    PromptManager::Get().storedValue = Invoke<std::int32_t>(0xD9459157EB22C895);
    PlayFrontendSound("Core_Fill_Up", "Consumption_Sounds", 1);
    for (const char* dictionary : kEditorTextures)
        Invoke(0xC1BA29DF5631B0F8, dictionary, 0);
    mode = ModeIdle;
    Invoke(0x916ED8321F087059);
    Invoke(0xD63FE3AF9FB3D53F, 0);
    returnPosition = GetEntityPosition(playerPed, 0, 0);
    CreateEditorPrompts();

    if (PlacedPeds.empty())
        return;
    for (std::size_t i = 0; i < PlacedPeds.size(); ++i) {
        const pPed ped = PlacedPeds[i]; // the re-arming waits frames
        ResetPedForEditing(ped);
    }
    for (std::int32_t group : worldSettings->customGroups)
        Invoke(0xB6BA2444AB393DA2, group);
}
