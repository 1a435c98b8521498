#pragma once
// The library's entry point: registers the script and the keyboard handler
// with the hook on load (reason 1) and unregisters both on unload (reason 0),
// telling the platform layer of both (platform::LibraryAttached,
// LibraryDetaching; `reserved` is not null when the whole process ends).
// Returns 1 for every reason, but 0 for a load the library cannot run with
// (platform::LibraryAttached), which registers nothing.
#include "platform/Hook.h"

extern "C" int DllMain(HookModule module, HookDword reason, void* reserved);
