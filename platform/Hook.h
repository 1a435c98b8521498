#pragma once
// The functions of the ScriptHookRDR2 script hook that the editor imports.
// The hook runs one script function on its script context, calls a keyboard
// handler for every key message of the game window, and invokes the game's
// script natives by their 64-bit hash.
#include <cstdint>

#ifdef _WIN32
// Not imported from the hook's import library: the hook is built with
// another compiler, so platform/win32 defines these functions and forwards
// each to the hook's export, found by its decorated name at load time.
#define KESTRIN_HOOK_IMPORT
struct HINSTANCE__;
using HookModule = HINSTANCE__*;
using HookDword = unsigned long;
#else
#define KESTRIN_HOOK_IMPORT
using HookModule = void*;
using HookDword = std::uint32_t;
#endif
using HookWord = std::uint16_t;
using HookByte = std::uint8_t;
using HookBool = int;

// A script function: no arguments, no result; run by the hook on its script
// context, where scriptWait may be called and natives may be invoked.
using ScriptMainFunction = void (*)();

// Called for each key-down and key-up event of the game window.
using KeyboardHandlerFunction = void (*)(HookDword keyCode, HookWord repeatCount, HookByte scanCode,
                                         HookBool extended, HookBool alt, HookBool wasDown,
                                         HookBool isUp);

KESTRIN_HOOK_IMPORT void scriptRegister(HookModule module, ScriptMainFunction function);
KESTRIN_HOOK_IMPORT void scriptUnregister(HookModule module);
// Returns after at least `milliseconds`, at a later game frame; 0 means the
// next frame.
KESTRIN_HOOK_IMPORT void scriptWait(HookDword milliseconds);
KESTRIN_HOOK_IMPORT void keyboardHandlerRegister(KeyboardHandlerFunction handler);
KESTRIN_HOOK_IMPORT void keyboardHandlerUnregister(KeyboardHandlerFunction handler);

// Native invocation: start a call, push each argument as one 64-bit slot, run
// it; the result area stays valid until the next call.
KESTRIN_HOOK_IMPORT void nativeInit(std::uint64_t hash);
KESTRIN_HOOK_IMPORT void nativePush64(std::uint64_t value);
KESTRIN_HOOK_IMPORT std::uint64_t* nativeCall();

// The script global with that index, as an array of 64-bit slots.
KESTRIN_HOOK_IMPORT std::uint64_t* getGlobalPtr(int globalId);
// Writes the handles of all peds into `peds` (at most `capacity`) and returns
// how many it wrote.
KESTRIN_HOOK_IMPORT int worldGetAllPeds(int* peds, int capacity);
