#include "host/top/MainLoop.h"

#include "editor/DeletedObject.h"
#include "editor/Editor.h"
#include "editor/FreeCamera.h"
#include "host/EntityNatives.h"
#include "host/NativeInvoke.h"
#include "host/Ticks.h"
#include "host/WorldNatives.h"
#include "host/top/KeyboardHandler.h"
#include "host/top/MenuSteps.h"
#include "host/top/PurgeTimers.h"
#include "platform/Hook.h"
#include "platform/System.h"

using native::Invoke;

namespace {

// No ambient peds or traffic: the box of the whole map, the population and
// traffic densities to 0, and no trains.
void SuppressAmbientPopulation() {
    Invoke(0xEE01041D559983EA, -1800.0f, -8500.0f, -1800.0f, 8500.0f, 8500.0f, 8500.0f);
    for (std::uint64_t hash : {0x102E68B2024D536Dull, 0x7A556143A1C03898ull, 0x606374EBFC27B133ull,
                               0xFEDFA97638D61D4Aull, 0x1F91D44490E1EA0Cull, 0xF44D446D4E36DB87ull,
                               0x1156C6EE7E82A98Aull})
        Invoke(hash, 0);
    RemoveAllTrains();
}

void PurgeDeletedObjects() {
    for (const DeletedObject& d : DeletedObjects) {
        Handle object = Invoke<Handle>(0xE143FA2249364369, d.position.x, d.position.y, d.position.z,
                                       2.5f, d.model, 0, 0, 0);
        if (!EntityExists(object))
            continue;
        SetEntityScriptOwned(object, 1, 1);
        SetEntityPosition(object, 0.0f, 0.0f, 0.0f, 0, 0, 0);
        DeleteGameEntity(&object);
    }
}

// While the editor is closed: keep the world as the map's settings say.
void KeepWorldSettings(Editor& editor) {
    const WorldSettings& world = *editor.worldSettings;
    if (world.DisablePeds)
        SuppressAmbientPopulation();

    std::uint32_t now = platform::GetTickCount();
    if (ticks::Passed(now, TrainPurgeTick)) {
        if (world.NoTrains)
            RemoveAllTrains();
        TrainPurgeTick = now + 900;
    }
    if (ticks::Passed(now, DeletedObjectPurgeTick)) {
        PurgeDeletedObjects();
        DeletedObjectPurgeTick = now + 900;
    }
}

} // namespace

void MainLoopPass(MainLoopState& state) {
    Editor& editor = Editor::Get();
    EditorUI::MenuManager& menus = *state.menus;
    // Key messages that arrived since the last pass (see KeyboardHandler.h).
    ProcessKeyEvents();

    menusteps::RunWindows();
    menusteps::CloseEditPedWhenIdle(menus);
    // Still to come with the editor and its menus: the property menu of a
    // new selection, F5, the editor's update and the ped outfit prompts.
    menusteps::ShowMenuExtras(menus);
    menusteps::ServePopRequests(menus);
    // The confirmed search comes with the catalogue search.
    menusteps::OpenSearchFieldOnTab(menus);
    // The free camera moves here, before the menus tick, once the editor
    // drives it.
    menus.Tick();

    if (editor.IsClosed()) {
        // Before the upkeep: the light, object and ped scripts run here once
        // the scripted entities exist.
        KeepWorldSettings(editor);
    }

    menusteps::ScrollWithControls(menus);
    menusteps::WatchNumLock();
}

void MainLoopSetUp(MainLoopState& state) {
    (void)state; // the static menu tree is built with state.menus once it exists
    TheFreeCamera = std::make_unique<FreeCamera>();
}

void MainLoop() {
    MainLoopState state;
    MainLoopSetUp(state);
    for (;;) {
        MainLoopPass(state);
        scriptWait(0);
    }
}
