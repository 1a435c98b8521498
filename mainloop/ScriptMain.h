#pragma once
// The script function the hook runs: the start-up banner, settings, the
// random seed, the autoload folder, then the main loop. Never returns.
[[noreturn]] void ScriptMain();

// The start-up steps before the main loop.
void StartUp();
