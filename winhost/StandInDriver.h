#pragma once
// The stand-in script hook's driving functions: besides the hook's own
// exports, ScriptHookRDR2.dll built from the simulated host exports these
// plain C functions, through which the host program runs frames and types
// keys. The program finds them with GetProcAddress under these names.
#include <cstddef>

extern "C" {

// Receives text the stand-in prints (screen dumps, errors).
using StandInWriteFn = void (*)(const char* text);

// Makes the simulated host, working in `workDir` (which becomes the process's
// working folder), advancing `frameMs` of game time per frame; every frame
// also takes `frameMs` of real time, as in the game. Returns 1 on success, 0
// when a host exists already or the folder cannot be used.
using StandInStartFn = int (*)(const char* workDir, unsigned frameMs);
// Runs `count` game frames: in each the registered script runs until its
// next wait.
using StandInRunFramesFn = void (*)(int count);
// Applies an input script of kestrin-sim's format (down, up, tap KEY; hold
// CONTROL MS; frames N; print). Returns 0, and applies nothing, when a line
// cannot be read; the lines are written out.
using StandInRunInputFn = int (*)(const char* script, StandInWriteFn write);
// 1 once a script was registered, 2 once it has started running.
using StandInScriptStateFn = int (*)();
// Writes the texts of the last frame, one screen line each.
using StandInPrintScreenFn = void (*)(StandInWriteFn write);
// Deletes every entity of the world but the player's ped; returns how many.
using StandInClearWorldFn = int (*)();
// Ends the simulated host.
using StandInStopFn = void (*)();
// How long the last frame took to run, in microseconds, without the real
// time it was then paced by (for measuring: the script's work in a frame).
using StandInLastFrameMicrosecondsFn = long long (*)();

} // extern "C"

namespace winhost {
inline constexpr const char* kStartName = "KestrinStandInStart";
inline constexpr const char* kRunFramesName = "KestrinStandInRunFrames";
inline constexpr const char* kRunInputName = "KestrinStandInRunInput";
inline constexpr const char* kScriptStateName = "KestrinStandInScriptState";
inline constexpr const char* kPrintScreenName = "KestrinStandInPrintScreen";
inline constexpr const char* kClearWorldName = "KestrinStandInClearWorld";
inline constexpr const char* kStopName = "KestrinStandInStop";
inline constexpr const char* kLastFrameMicrosecondsName = "KestrinStandInLastFrameMicroseconds";
} // namespace winhost
