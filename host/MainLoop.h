#pragma once
// The per-frame heart of the editor: one pass per game frame on the script
// context, for the life of the process.

// Once before the first pass: makes the free-camera record.
void MainLoopSetUp();

// Runs pass after pass, each followed by scriptWait(0). Never returns.
[[noreturn]] void MainLoop();

// One pass, without the wait at its end.
void MainLoopPass();
