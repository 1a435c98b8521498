// The stand-in hook's exports of the script hook's functions. Each forwards
// to the simulated host's definition of that function; ScriptHookRDR2.def
// exports them under the decorated names of the real hook.
#include "platform/Hook.h"

extern "C" {

void StandIn_scriptRegister(HookModule module, ScriptMainFunction function) {
    scriptRegister(module, function);
}
void StandIn_scriptUnregister(HookModule module) {
    scriptUnregister(module);
}
void StandIn_scriptWait(HookDword milliseconds) {
    scriptWait(milliseconds);
}
void StandIn_keyboardHandlerRegister(KeyboardHandlerFunction handler) {
    keyboardHandlerRegister(handler);
}
void StandIn_keyboardHandlerUnregister(KeyboardHandlerFunction handler) {
    keyboardHandlerUnregister(handler);
}
void StandIn_nativeInit(std::uint64_t hash) {
    nativeInit(hash);
}
void StandIn_nativePush64(std::uint64_t value) {
    nativePush64(value);
}
std::uint64_t* StandIn_nativeCall() {
    return nativeCall();
}
std::uint64_t* StandIn_getGlobalPtr(int globalId) {
    return getGlobalPtr(globalId);
}
int StandIn_worldGetAllPeds(int* peds, int capacity) {
    return worldGetAllPeds(peds, capacity);
}

} // extern "C"
