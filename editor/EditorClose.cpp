// Switching the game back to play: the player returns, the editor's textures,
// camera and prompts go, and every placed ped gets its group, its
// relationships and its task, so that the map plays.
#include "editor_state/Editor.h"

#include "editor/FreeCamera.h"
#include "entities/ScriptRunners.h"
#include "entities/pPed.h"
#include "host/EntityNatives.h"
#include "host/HudNatives.h"
#include "host/Log.h"
#include "host/NativeInvoke.h"
#include "host/PedNatives.h"
#include "host/PromptManager.h"
#include "host/WorldNatives.h"
#include "ui/WidgetList.h"

using native::Invoke;

namespace {

const char* const kDashes = "------------------------------------------------";

void LogNote(const char* text) {
    Logger::Write(Logger::Get(), ::Note, text);
}

// Group 1, 2 or 3 of the map: a game group made on first use and kept while
// the game still knows it.
void JoinPedGroup(WorldSettings& world, Handle ped, int group) {
    std::int32_t& handle = world.pedGroups[group - 1];
    if (!Invoke<bool>(0x7C6B0C22F9F40BBE, handle)) {
        handle = Invoke<std::int32_t>(0x90370EBE0FEE1A3D, 0);
        Invoke(0x1913FE4CBF41C463, ped, 279, 1);
        Invoke(0x2A7819605465FBCE, ped, handle, 0);
    } else {
        Invoke(0x1913FE4CBF41C463, ped, 279, 1);
        Invoke(0x9F3480FE65DB31B5, ped, handle);
    }
}

void ApplyRelationships(WorldSettings& world) {
    const std::int32_t player = world.playerRelationshipGroup;
    const std::int32_t* g = world.customGroups;
    const std::int32_t* r = world.relations;
    // relations[]: player and 1..6 (0-5), 1 and 2..6 (6-10), 2 and 3..6
    // (11-14), 3 and 4..6 (15-17), ...
    struct Pair {
        std::int32_t level, a, b;
    };
    const Pair pairs[] = {
        {r[0], player, g[0]}, {r[1], player, g[1]}, {r[2], player, g[2]},
        {r[6], g[0], g[1]},   {r[7], g[0], g[2]},   {r[8], g[0], g[3]},
        {r[11], g[1], g[2]},  {r[12], g[3], g[1]},  {r[15], g[2], g[3]},
    };
    for (const Pair& p : pairs) {
        Invoke(0xBF25EB89375A37AD, p.level, p.a, p.b);
        Invoke(0xBF25EB89375A37AD, p.level, p.b, p.a);
    }
}

void StartPedTask(const pPed& ped, Handle playerPed) {
    const Handle h = ped.handle;
    const Vector3& at = ped.position;
    switch (ped.Task) {
    case 1:
        TaskUseNearestScenario(h, at.x, at.y, at.z);
        break;
    case 2:
        if (!ped.Scenario.empty()) {
            const std::int32_t point =
                Invoke<std::int32_t>(0xF533D68FF970D190, at.x, at.y, at.z,
                                     HashString(ped.Scenario.c_str()), 200.0f, 0, 0);
            const Vector3 spot = Invoke<Vector3>(0xA8452DD321607029, point, 1);
            TaskUseNearestScenario(h, spot.x, spot.y, spot.z);
        }
        break;
    case 3:
        TaskScenarioInPlace(h, HashString(ped.Scenario.c_str()));
        break;
    case 4:
        Invoke(0xF166E48407BAC484, h, playerPed, 0, 0);
        break;
    default:
        Invoke(0xBB9CE077274F6A1B, h, 40000.0f, 0);
        break;
    }
}

} // namespace

void Editor::Close() {
    Invoke(0x34630A768925B852, Invoke<std::int32_t>(0x217E9DC48139933D), 0);
    ClearScriptFailures();
    EditorUI::WidgetList::Get().Clear();
    focus = false;
    radialMenu = false;
    LogNote(kDashes);
    LogNote("| Editor closing..");
    LogNote("| Resetting prompt states....");
    Invoke(0x6095358C4142932A, PromptManager::Get().storedValue);
    PlayFrontendSound("Exit", "SSCRFT_Sounds", 1);
    Invoke(0x6A053CF596F67DF7, 1000);

    const std::int32_t p = Invoke<std::int32_t>(0x47E385B0D957C8D4);
    const Handle q = Invoke<Handle>(0x275F255ED201B937, p);
    Invoke(0xAC2767ED8BDFAB15, q, Invoke<std::int32_t>(0x15D757606D170C3C, q, 0), 0);
    Invoke(0x9C720776DAA43E7E, q);
    Invoke(0xC41F4B6E23FE6A4A, p, 100.0f);
    Invoke(0x1D77B47AFA584E90, p, -1, 0);
    Invoke(0x2970929FD5F9FC89, q, 0);
    Invoke(0x4E4B996C928C7AA6, p);

    const Handle playerPed =
        Invoke<Handle>(0x275F255ED201B937, Invoke<std::int32_t>(0x217E9DC48139933D));
    const Vector3& spawn = worldSettings->spawnPosition;
    if (spawnSet) {
        if (Invoke<bool>(0x460BC76A0E10655E, playerPed))
            SetEntityPosition(Invoke<Handle>(0xE7E11B8DCBED1058, playerPed), spawn.x, spawn.y,
                              spawn.z, 0, 0, 0);
        else
            SetEntityPosition(GetPlayerPedHandle(), spawn.x, spawn.y, spawn.z, 0, 0, 1);
    } else {
        SetEntityPosition(GetPlayerPedHandle(), returnPosition.x, returnPosition.y,
                          returnPosition.z, 0, 0, 1);
    }
    for (const char* dictionary : {"mp_lobby_textures", "generic_textures", "commonmenu"})
        Invoke(0x4ACA10A91F66F1E2, dictionary);
    LogNote("| Unloading ui textures....");

    const std::int32_t player = Invoke<std::int32_t>(0x217E9DC48139933D);
    for (int twice = 0; twice < 2; ++twice) {
        Invoke(0x34630A768925B852, player, 0);
        Invoke(0x1794B4FCC84D812F, playerPed, 1);
        SetEntityCollidable(playerPed, true, true);
        Invoke(0xFEBEEBC9CBDF4B12, player, 0);
    }
    Invoke(0xD63FE3AF9FB3D53F, 1);
    Invoke(0x4E67E0B6D7FD5145, cameraHandle, 0);
    Invoke(0x33281167E4942E4F, 0, 0, 3000, 1, 0, 0);
    cameraHandle = 0;
    if (TheFreeCamera)
        TheFreeCamera->camera = 0;

    for (const Prompt& prompt : PromptList)
        Invoke(0x00EDE88D4D13CF59, prompt.handle);
    PromptList.clear();
    mode = ModeClosed;
    popOneRequest = true;

    WorldSettings& world = *worldSettings;
    for (const pPed& ped : PlacedPeds) {
        const Handle h = ped.handle;
        Invoke(0x66B57B72E0836A76, h, p, 1);
        Invoke(0x63F58F7C80513AAD, h, 1);
        Invoke(0xEC4686EC06434678, h, 1);
        Invoke(0xE163A4BCE4DE6F11, h, 0);
        Invoke(0xAAA34F8A7CB32098, h, 1, 1);
        if (ped.Group >= 1 && ped.Group <= 3)
            JoinPedGroup(world, h, ped.Group);
        FreezeEntity(h, false);
    }
    static const char* const kCustomGroups[] = {"Custom_Group1", "Custom_Group2", "Custom_Group3",
                                                "Custom_Group4", "Custom_Group5"};
    for (int i = 0; i < 5; ++i)
        Invoke(0xF372BC22FCB88606, kCustomGroups[i], &world.customGroups[i]);
    world.playerRelationshipGroup = Invoke<std::int32_t>(0x7DBDD04862D95F04, playerPed);
    ApplyRelationships(world);

    for (const pPed& ped : PlacedPeds) {
        if (ped.Group >= 1 && ped.Group <= 4)
            Invoke(0xC80A74AC829DDD92, ped.handle, world.customGroups[ped.Group - 1]);
        Invoke(0x9222F300BF8354FE, ped.handle, 100.0f);
        Invoke(0x7BF835BB9E2698C8, ped.handle, 100.0f, 0, 0);
    }
    const Handle fightTarget = Invoke<Handle>(0x275F255ED201B937, p);
    for (const pPed& ped : PlacedPeds)
        StartPedTask(ped, fightTarget);
    LogNote("| Ped Tasks set....editor closed");
    LogNote(kDashes);
}
