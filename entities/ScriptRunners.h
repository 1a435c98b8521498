#pragma once
// The running of entity scripts while the editor is closed, for the main
// loop, and the kept errors for the editor's opening and closing.
#include <cstddef>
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

// Where the entity scripts stand in their round (lights, objects, peds in
// list order) between frames.
struct ScriptRound {
    enum Stage { Lights, Objects, Peds };
    Stage stage = Lights;
    std::size_t index = 0; // the next entity of the stage to run
    // The frame bound has been logged since the editor last closed.
    bool boundLogged = false;
};
// The round of this process.
ScriptRound& CurrentScriptRound();

// The main loop's step: the three runners in order (lights, objects, peds),
// every light drawn. All scripts of a frame together may take the frame's
// script time (ScriptTime().perFrame, time spent evaluating); once it is
// spent, the runners stop and the next frame starts where they stopped. The
// first stop after the editor closed writes one Warning line.
void RunEntityScripts();

// The kept error texts of the failed scripts: objects in list order, then
// peds (one "Script Error" window each when the editor opens).
std::vector<std::string> FailedScriptErrors();
// Ends every async task of every placed entity's script, so that none runs
// an entity or game function while the editor changes the placed lists or
// their records: every engine is told of the stop first (mark_stop), so
// that their tasks end side by side, then each is waited for
// (wait_for_stop). Called before every change of the lists (PlacedList
// calls it itself: placed::BeforeScriptedListChanges) and when the editor
// opens and closes. Nothing is stopped again until a script has run since
// (NoteEntityScriptRun): the editor's many changes while it is open cost
// one look each.
void StopEntityTasks();
// A script is about to run (RunPrepared): it may start tasks.
void NoteEntityScriptRun();

// Clears every object's and ped's failed flag and error text and every
// light's stop (the editor closes), ends every async task the scripts' last
// runs left, forgets the failures already logged and starts the round anew,
// so each attached script is evaluated again.
void ClearScriptFailures();
