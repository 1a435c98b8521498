// The editor's frame, run by the main loop while a menu is open. Each step
// reads the mode when it is reached, so a step that changes it hands over to
// the later steps of the same frame.
#include "editor_state/Editor.h"

#include "editor/EditorSteps.h"
#include "entities/ScriptSupport.h"
#include "entities/pPed.h"
#include "host/ControlNatives.h"
#include "host/EntityNatives.h"
#include "host/PedNatives.h"
#include "host/PromptManager.h"
#include "host/ScriptHudNatives.h"
#include "host/WorldNatives.h"
#include "ui/InputState.h"

#include <mutex>

void DrawAllLights() {
    // Nothing runs between the draws: the player stands where it stood for
    // the first light.
    const Vector3 player = game::entity::GetEntityPosition(ScriptPlayerPed(), 1, 0);
    for (const pLight& light : PlacedLights)
        light.Draw(player);
}

void Editor::Update() {
    // Busy ends when the accept control is released, also when the release
    // came in a frame the editor did not run (ui/InputState.h).
    const GameHash accept = game::world::HashString("INPUT_FRONTEND_ACCEPT");
    const bool acceptDown = game::control::IsGameControlPressed(accept);
    EditorUI::InputState& input = EditorUI::InputState::Get();
    input.FollowAcceptControl(game::hud::IsGameControlJustReleased(accept), acceptDown);
    if (worldSettings->DisablePeds)
        game::world::SuppressAmbientPopulation();
    if (input.WindowHasKeys()) {
        PromptManager::Get().Hide("SelectObject");
        SuppressPlayer();
        return;
    }
    if (IsClosed())
        return;
    editing::DrawDebugReadouts(*this);
    SuppressPlayer();
    for (const pPed& ped : PlacedPeds)
        game::ped::PausePedTasks(ped.handle, 30);
    editing::DrawSpawnMarker(*this);
    if (!PlacedLights.empty())
        DrawAllLights();
    if (mode == ModePed)
        editing::MoveSelectedPed(*this);
    editing::RunWorldUpkeep(*this);
    if (mode == ModeIdle)
        editing::RunSelection(*this);
    else
        editing::DropRadialMenu();
    if (mode == ModePlacing)
        editing::RunPlacing(*this);
    editing::RunSelectedModes(*this);
}
