#pragma once
// The running of entity scripts while the editor is closed, for the main
// loop, and the kept errors for the editor's opening and closing.
#include <string>
#include <vector>

// Every placed light in list order: its script when it has one, then its
// drawing (every light, scripted or not).
void RunLightScriptsAndDraw();
// Every placed object whose has-script flag is set and whose script file
// name is not empty, in list order.
void RunObjectScripts();
// The same for every placed ped.
void RunPedScripts();
// The three steps in the main loop's order: lights, objects, peds.
void RunEntityScripts();

// The kept error texts of the failed scripts: objects in list order, then
// peds (one "Script Error" window each when the editor opens).
std::vector<std::string> FailedScriptErrors();
// Clears every object's and ped's failed flag and error text (the editor
// closes), so each attached script is evaluated again.
void ClearScriptFailures();
