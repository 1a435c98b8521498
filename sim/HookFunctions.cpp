// The script hook's functions, answered by the current simulated host.
#include "platform/Hook.h"
#include "sim/Host.h"

#include <cstdio>
#include <cstdlib>

namespace {
sim::Host& CurrentHost() {
    sim::Host* host = sim::Host::Current();
    if (host == nullptr) {
        std::fputs("kestrin-sim: a hook function was called with no simulated host\n", stderr);
        std::abort();
    }
    return *host;
}
} // namespace

void scriptRegister(HookModule module, ScriptMainFunction function) {
    CurrentHost().RegisterScript(module, function);
}

void scriptUnregister(HookModule module) {
    CurrentHost().UnregisterScript(module);
}

void scriptWait(HookDword milliseconds) {
    CurrentHost().Wait(milliseconds);
}

void keyboardHandlerRegister(KeyboardHandlerFunction handler) {
    CurrentHost().keyboard().RegisterHandler(handler);
}

void keyboardHandlerUnregister(KeyboardHandlerFunction handler) {
    CurrentHost().keyboard().UnregisterHandler(handler);
}

void nativeInit(std::uint64_t hash) {
    CurrentHost().NativeInit(hash);
}

void nativePush64(std::uint64_t value) {
    CurrentHost().NativePush(value);
}

std::uint64_t* nativeCall() {
    return CurrentHost().NativeCall();
}

std::uint64_t* getGlobalPtr(int globalId) {
    return CurrentHost().GlobalPtr(globalId);
}

int worldGetAllPeds(int* peds, int capacity) {
    return CurrentHost().AllPeds(peds, capacity);
}
