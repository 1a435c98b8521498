#pragma once
// The library's entry point: registers the script and the keyboard handler
// with the hook on load (reason 1) and unregisters both on unload (reason 0).
// Returns 1 for every reason.
#include "platform/Hook.h"

extern "C" int DllMain(HookModule module, HookDword reason, void* reserved);
