// The editor's frame, run by the main loop while a menu is open. Each step
// reads the mode when it is reached, so a step that changes it hands over to
// the later steps of the same frame.
#include "editor_state/Editor.h"

#include "editor/EditorSteps.h"
#include "entities/ScriptSupport.h"
#include "entities/pPed.h"
#include "host/ControlNatives.h"
#include "host/EntityNatives.h"
#include "host/NativeInvoke.h"
#include "host/PedNatives.h"
#include "host/PromptManager.h"
#include "host/WorldNatives.h"

#include <mutex>

using native::Invoke;

void DrawAllLights() {
    // Nothing runs between the draws: the player stands where it stood for
    // the first light.
    const Vector3 player = GetEntityPosition(ScriptPlayerPed(), 1, 0);
    for (const pLight& light : PlacedLights)
        light.Draw(player);
}

void Editor::Update() {
    // The busy flag goes when the accept control is released, also when the
    // release came in a frame the editor did not run. A flag set from a key
    // message before the control shows down waits for that press's release.
    const GameHash accept = HashString("INPUT_FRONTEND_ACCEPT");
    const bool acceptDown = IsGameControlPressed(accept);
    if (Invoke<bool>(0x50F940259D3841E6, 0, accept) || (acceptSeenDown && !acceptDown))
        busy = false;
    acceptSeenDown = acceptDown;
    if (worldSettings->DisablePeds)
        SuppressAmbientPopulation();
    if (textEntry || focus) {
        PromptManager::Get().Hide("SelectObject");
        SuppressPlayer();
        return;
    }
    if (IsClosed())
        return;
    editing::DrawDebugReadouts(*this);
    SuppressPlayer();
    for (const pPed& ped : PlacedPeds)
        PausePedTasks(ped.handle, 30);
    editing::DrawSpawnMarker(*this);
    if (!PlacedLights.empty())
        DrawAllLights();
    if (mode == ModePed)
        editing::MoveSelectedPed(*this);
    editing::RunWorldUpkeep(*this);
    if (mode == ModeIdle)
        editing::RunSelection(*this);
    else
        editing::DropRadialMenu(*this);
    if (mode == ModePlacing)
        editing::RunPlacing(*this);
    editing::RunSelectedModes(*this);
}
