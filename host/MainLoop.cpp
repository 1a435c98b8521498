#include "host/MainLoop.h"

#include "editor/DeletedObject.h"
#include "editor/Editor.h"
#include "editor/FreeCamera.h"
#include "host/EntityNatives.h"
#include "host/KeyboardHandler.h"
#include "host/NativeInvoke.h"
#include "host/PurgeTimers.h"
#include "host/WorldNatives.h"
#include "platform/Hook.h"
#include "platform/System.h"

using native::Invoke;

namespace {

bool Later(std::uint32_t now, std::uint32_t deadline) {
    return static_cast<std::int32_t>(now - deadline) > 0;
}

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
    if (Later(now, TrainPurgeTick)) {
        if (world.NoTrains)
            RemoveAllTrains();
        TrainPurgeTick = now + 900;
    }
    if (Later(now, DeletedObjectPurgeTick)) {
        PurgeDeletedObjects();
        DeletedObjectPurgeTick = now + 900;
    }
}

// The Num Lock warning flag follows the Num Lock state (the warning window
// itself comes with the windows).
void WatchNumLock(Editor& editor) {
    if (platform::GetKeyState(platform::kVkNumLock) == 1)
        editor.numLockWarning = false;
    else if (!editor.numLockWarning)
        editor.numLockWarning = true;
}

} // namespace

void MainLoopPass() {
    Editor& editor = Editor::Get();
    // Key messages that arrived since the last pass (see KeyboardHandler.h).
    ProcessKeyEvents();

    // In order, the pass also: draws and updates the windows; pops "Edit
    // Ped" in idle mode; opens the property menu of a new selection; opens
    // or closes the editor on a release of F5; runs the editor's update and
    // the menu pictures while a menu is open; switches the ped outfit
    // prompts; serves the pop requests; runs a confirmed search; opens the
    // search field on Tab; moves the free camera and ticks the menus. Those
    // steps come with the windows, menus and editor they drive.

    if (editor.IsClosed()) {
        // Before the upkeep: the light, object and ped scripts run here once
        // the scripted entities exist.
        KeepWorldSettings(editor);
    }

    // Menu scrolling by the game's controls comes with the menus.

    WatchNumLock(editor);
}

void MainLoopSetUp() {
    TheFreeCamera = std::make_unique<FreeCamera>();
}

void MainLoop() {
    MainLoopSetUp();
    for (;;) {
        MainLoopPass();
        scriptWait(0);
    }
}
