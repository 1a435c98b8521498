// The hook's functions as the editor calls them (platform/Hook.h), forwarded
// to the exports of the loaded script hook.
#include "platform/Hook.h"
#include "platform/win32/LoadedHook.h"

using platform::win32::LoadedHook;

void scriptRegister(HookModule module, ScriptMainFunction function) {
    LoadedHook().ScriptRegister(module, function);
}

void scriptUnregister(HookModule module) {
    LoadedHook().ScriptUnregister(module);
}

void scriptWait(HookDword milliseconds) {
    LoadedHook().ScriptWait(milliseconds);
}

void keyboardHandlerRegister(KeyboardHandlerFunction handler) {
    LoadedHook().KeyboardHandlerRegister(handler);
}

void keyboardHandlerUnregister(KeyboardHandlerFunction handler) {
    LoadedHook().KeyboardHandlerUnregister(handler);
}

void nativeInit(std::uint64_t hash) {
    LoadedHook().NativeInit(hash);
}

void nativePush64(std::uint64_t value) {
    LoadedHook().NativePush64(value);
}

std::uint64_t* nativeCall() {
    return LoadedHook().NativeCall();
}

std::uint64_t* getGlobalPtr(int globalId) {
    return LoadedHook().GetGlobalPtr(globalId);
}

int worldGetAllPeds(int* peds, int capacity) {
    return LoadedHook().WorldGetAllPeds(peds, capacity);
}
