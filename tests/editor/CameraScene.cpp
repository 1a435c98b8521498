/*
 * Runs the main-loop pass as a script inside a simulated host, which a test steps frame by frame.
 * The script takes no argument, so it finds its scene through one global pointer, and only one
 * scene can be live at a time.
 */
#include "tests/editor/CameraScene.h"

#include "editor/FreeCamera.h"
#include "editor_state/Editor.h"
#include "mainloop/KeyboardHandler.h"
#include "platform/Hook.h"
#include "sim/Joaat.h"

#include <gtest/gtest.h>

namespace edtest {

namespace {

CameraScene* gScene = nullptr;

void SceneScript() {
    for (;;) {
        MainLoopPass(gScene->state);
        // Calling an empty std::function throws, and a test may set no step.
        if (gScene->editorStep)
            gScene->editorStep();
        scriptWait(0);
    }
}

int SceneEntry(HookModule module, HookDword reason, void*) {
    if (reason == 1) {
        scriptRegister(module, SceneScript);
        keyboardHandlerRegister(KeyboardHandler);
    }
    return 1;
}

} // namespace

CameraScene::CameraScene() {
    // Must come before the library starts, as the script dereferences it on its first pass.
    gScene = this;
    // The catalogue files of an installed editor: the menu tree reads them.
    host.WriteFile("Kestrin/Objects/Pickups.xml", "<List/>");
    host.WriteFile("Kestrin/Objects/effects.xml", "<Effects/>");
    MainLoopSetUp(state);
    host.StartLibrary(SceneEntry);
    host.RunFrame(); // the script starts
}

CameraScene::~CameraScene() {
    gScene = nullptr;
}

void CameraScene::OpenCamera() {
    Editor::Get().mode = ModeIdle; // idle, where opening the editor leaves it
    StartEditorCamera(Editor::Get());
}

sim::Camera& CameraScene::Camera() {
    sim::Camera* camera = host.cameras().Find(TheFreeCamera->camera);
    if (camera == nullptr) {
        // This records a failure without ending the test, so a reference must still be returned;
        // the static outlives the call.
        ADD_FAILURE() << "no editor camera";
        static sim::Camera none;
        return none;
    }
    return *camera;
}

void CameraScene::SetLook(float leftRight, float upDown) {
    host.controls().SetAxis(sim::Joaat("INPUT_LOOK_LR"), leftRight);
    host.controls().SetAxis(sim::Joaat("INPUT_LOOK_UD"), upDown);
}

} // namespace edtest
