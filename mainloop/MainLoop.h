#pragma once
// The per-frame heart of the editor: one pass per game frame on the script
// context, for the life of the process.

#include "ui/MenuManager.h"

#include <memory>

// What the loop builds once and keeps for the life of the process.
struct MainLoopState {
    std::unique_ptr<EditorUI::MenuManager> menus = std::make_unique<EditorUI::MenuManager>();
    // The menu F5 opens with the editor: "Kestrin", the root of the static
    // menu tree (owned by `menus`); F5 pushes it only while it is registered.
    EditorUI::Menu* mainMenu = nullptr;
};

// Once before the first pass: builds the static menu tree, registered with
// the state's menu manager, then makes the free-camera record and gives the
// menu manager the editor's cancel for Back while placing.
void MainLoopSetUp(MainLoopState& state);

// Runs pass after pass, each followed by scriptWait(0). Never returns.
[[noreturn]] void MainLoop();

// One pass, without the wait at its end.
void MainLoopPass(MainLoopState& state);
