#pragma once
// The per-frame heart of the editor: one pass per game frame on the script
// context, for the life of the process.

#include "ui/MenuManager.h"

#include <memory>

// What the loop builds once and keeps for the life of the process.
struct MainLoopState {
    std::unique_ptr<EditorUI::MenuManager> menus = std::make_unique<EditorUI::MenuManager>();
};

// Once before the first pass: makes the free-camera record. The static menu
// tree joins it here, registered with the state's menu manager.
void MainLoopSetUp(MainLoopState& state);

// Runs pass after pass, each followed by scriptWait(0). Never returns.
[[noreturn]] void MainLoop();

// One pass, without the wait at its end.
void MainLoopPass(MainLoopState& state);
