// The editor's frame, run by the main loop while a menu is open. Each step
// reads the mode when it is reached, so a step that changes it hands over to
// the later steps of the same frame.
#include "editor/Editor.h"

#include "editor/EditorSteps.h"
#include "entities/pPed.h"
#include "host/ControlNatives.h"
#include "host/NativeInvoke.h"
#include "host/PedNatives.h"
#include "host/PromptManager.h"
#include "host/WorldNatives.h"

#include <mutex>

using native::Invoke;

namespace {

void KeepPopulationAway() {
    Invoke(0xEE01041D559983EA, -1800.0f, -8500.0f, -1800.0f, 8500.0f, 8500.0f, 8500.0f);
    for (std::uint64_t hash : {0x102E68B2024D536Dull, 0x7A556143A1C03898ull, 0x606374EBFC27B133ull,
                               0xFEDFA97638D61D4Aull, 0x1F91D44490E1EA0Cull, 0xF44D446D4E36DB87ull,
                               0x1156C6EE7E82A98Aull})
        Invoke(hash, 0);
    RemoveAllTrains();
}

} // namespace

void DrawAllLights() {
    for (const pLight& light : PlacedLights)
        light.Draw();
}

void Editor::Update() {
    if (Invoke<bool>(0x50F940259D3841E6, 0, HashString("INPUT_FRONTEND_ACCEPT")))
        busy = false;
    if (worldSettings->DisablePeds)
        KeepPopulationAway();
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
