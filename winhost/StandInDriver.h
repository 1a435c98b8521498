#pragma once
// The stand-in script hook's driving functions: besides the hook's own
// exports, ScriptHookRDR2.dll built from the simulated host exports these
// plain C functions, through which the host program runs frames and types
// keys. The program finds them with GetProcAddress under these names.
#include <cstddef>

extern "C" {

// Makes the simulated host, working in `workDir` (which becomes the process's
// working folder), advancing `frameMs` of game time per frame. Returns 1 on
// success, 0 when a host exists already or the folder cannot be used.
using StandInStartFn = int (*)(const char* workDir, unsigned frameMs);
// Runs one game frame: the registered script runs until its next wait.
using StandInRunFrameFn = void (*)();
// Delivers one key message to the registered keyboard handler.
using StandInKeyFn = void (*)(int virtualKey);
using StandInSetNumLockFn = void (*)(int on);
// 1 once a script was registered, 2 once it has started running.
using StandInScriptStateFn = int (*)();
// Copies the texts of the last frame, one screen line per '\n'-ended line,
// into `buffer` (truncated to `size` - 1 characters, always terminated) and
// returns the full length.
using StandInScreenTextFn = std::size_t (*)(char* buffer, std::size_t size);
// Ends the simulated host.
using StandInStopFn = void (*)();

} // extern "C"

namespace winhost {
inline constexpr const char* kStartName = "KestrinStandInStart";
inline constexpr const char* kRunFrameName = "KestrinStandInRunFrame";
inline constexpr const char* kKeyDownName = "KestrinStandInKeyDown";
inline constexpr const char* kKeyUpName = "KestrinStandInKeyUp";
inline constexpr const char* kSetNumLockName = "KestrinStandInSetNumLock";
inline constexpr const char* kScriptStateName = "KestrinStandInScriptState";
inline constexpr const char* kScreenTextName = "KestrinStandInScreenText";
inline constexpr const char* kStopName = "KestrinStandInStop";
} // namespace winhost
