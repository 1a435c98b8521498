#include "mainloop/MainLoop.h"

#include "editor/EditingSteps.h"
#include "editor/EditorDeletes.h"
#include "editor/FreeCamera.h"
#include "editor_state/Editor.h"
#include "entities/ScriptRunners.h"
#include "files/Catalogues.h"
#include "host/EntityNatives.h"
#include "host/KeyState.h"
#include "host/Ticks.h"
#include "host/WorldNatives.h"
#include "mainloop/KeyboardHandler.h"
#include "mainloop/MenuSteps.h"
#include "mainloop/PedMenuSteps.h"
#include "mainloop/PropertyMenuStep.h"
#include "mainloop/PurgeTimers.h"
#include "menus/MainMenu.h"
#include "menus/PropertyMenuClose.h"
#include "platform/Hook.h"
#include "platform/KeyCodes.h"
#include "platform/System.h"
#include "ui/UiDraw.h"

namespace {

// While the editor is closed: keep the world as the map's settings say.
void KeepWorldSettings(Editor& editor) {
    const WorldSettings& world = *editor.worldSettings;
    if (world.DisablePeds)
        game::world::SuppressAmbientPopulation();

    std::uint32_t now = platform::GetTickCount();
    if (ticks::Passed(now, TrainPurgeTick)) {
        if (world.NoTrains)
            game::world::RemoveAllTrains();
        TrainPurgeTick = now + 900;
    }
    if (ticks::Passed(now, DeletedObjectPurgeTick)) {
        // The closest object of each deleted model within 2.5 of its point,
        // never one the map placed itself.
        editing::PurgeDeletedObjects(editor, 2.5f);
        DeletedObjectPurgeTick = now + 900;
    }
}

// F5 released: a closed editor with no menu open opens with its camera and
// main menu; an idle one closes and the menus go. In the other modes the
// release is used up and nothing happens.
void HandleF5(MainLoopState& state, Editor& editor) {
    if (!IsKeyPressed(platform::kVkF5))
        return;
    EditorUI::MenuManager& menus = *state.menus;
    if (!menus.AnyOpen() && editor.IsClosed()) {
        editor.Open();
        EditorUI::PlayMenuSound();
        StartEditorCamera(editor);
        LoadPickupCatalogue();
        if (state.mainMenu != nullptr && menus.IsRegistered(state.mainMenu))
            menus.OpenMenu(state.mainMenu);
    } else if (editor.mode == ModeIdle) {
        editor.Close();
        menus.CloseAll();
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
    menusteps::OpenEditPedOnSelection(menus);
    OpenSelectionPropertyMenu(menus);
    HandleF5(state, editor);
    if (menus.AnyOpen())
        editor.Update();
    menusteps::ShowMenuExtras(menus);
    menusteps::ShowTimedNotice();
    menusteps::SwitchOutfitPrompts(menus);
    menusteps::ServePopRequests(menus);
    CloseStalePlacedList(menus);
    menusteps::RunSearchRequest(menus);
    menusteps::OpenSearchFieldOnTab(menus);
    UpdateFreeCamera(FreeCameraBlocked(editor));
    menus.Tick();

    if (editor.IsClosed()) {
        RunEntityScripts();
        KeepWorldSettings(editor);
    }

    menusteps::ScrollWithControls(menus);
    menusteps::WatchNumLock();
}

void MainLoopSetUp(MainLoopState& state) {
    state.mainMenu = BuildMainMenu(*state.menus);
    state.menus->cancelPlacement = CancelPlacement;
    TheFreeCamera = std::make_unique<FreeCamera>();
}

void MainLoop() {
    // The state is the library's, not the script fiber's: the hook deletes
    // the fiber without unwinding it when it unloads the library, so a local
    // here would never be destroyed. Held here, it goes with the library's
    // static objects; a script started again replaces it.
    static std::unique_ptr<MainLoopState> held;
    held = std::make_unique<MainLoopState>();
    MainLoopState& state = *held;
    MainLoopSetUp(state);
    for (;;) {
        MainLoopPass(state);
        scriptWait(0);
    }
}
