#pragma once
// The steps of the editor's frame (Editor::Update), one file each, in the
// order the frame runs them.
class Editor;

namespace editing {

// The debug read-outs: scenario points and the camera position.
void DrawDebugReadouts(Editor& editor);
// The red marker at the spawn point.
void DrawSpawnMarker(const Editor& editor);
// Mode 7: the selected ped follows the crosshair while aiming.
void MoveSelectedPed(Editor& editor);
// Every 200 ms: snow, the Guarma horizon, trains and the deleted objects.
void RunWorldUpkeep(Editor& editor);
// Mode 2: the crosshair, "SelectObject" and the radial quick menu.
void RunSelection(Editor& editor);
// Closes the radial quick menu and frees the camera once the editor has left
// idle (a menu started placing while look-behind was held): the wheel is
// served only in idle, so it must not outlive it.
void DropRadialMenu();
// Mode 3: the preview follows the crosshair, turns and is placed.
void RunPlacing(Editor& editor);
// Modes 5, 6, 8, 9, 7 and 4, in that order, each when it is the mode.
void RunSelectedModes(Editor& editor);

} // namespace editing

// Draws every placed light (pLight::Draw) in list order.
void DrawAllLights();
