// kestrin-winhost: plays the game process for the Windows library. It loads
// the stand-in script hook (ScriptHookRDR2.dll), then the Kestrin library the
// way the hook's loader does, and runs game frames in real time, typing the
// keys it is given between frames. The library's log and files land in the
// working folder, as in the game's folder.
//
//   kestrin-winhost [--library Kestrin.asi] [--hook ScriptHookRDR2.dll]
//                   [--frames 120] [--frame-ms 16] [--key VK@FRAME]...
//                   [--numlock on|off] [--screen]
//
// --key taps the virtual key (decimal or 0x hex) before the given frame
// (counted from 1); --screen prints the texts of the last frame at the end.
#include "winhost/HostOptions.h"
#include "winhost/StandInDriver.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

template <typename Fn> Fn Find(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

struct StandIn {
    StandInStartFn start = nullptr;
    StandInRunFrameFn runFrame = nullptr;
    StandInKeyFn keyDown = nullptr;
    StandInKeyFn keyUp = nullptr;
    StandInSetNumLockFn setNumLock = nullptr;
    StandInScriptStateFn scriptState = nullptr;
    StandInScreenTextFn screenText = nullptr;
    StandInStopFn stop = nullptr;

    bool Complete() const {
        return start && runFrame && keyDown && keyUp && setNumLock && scriptState && screenText &&
               stop;
    }
};

StandIn BindStandIn(HMODULE hook) {
    StandIn s;
    s.start = Find<StandInStartFn>(hook, winhost::kStartName);
    s.runFrame = Find<StandInRunFrameFn>(hook, winhost::kRunFrameName);
    s.keyDown = Find<StandInKeyFn>(hook, winhost::kKeyDownName);
    s.keyUp = Find<StandInKeyFn>(hook, winhost::kKeyUpName);
    s.setNumLock = Find<StandInSetNumLockFn>(hook, winhost::kSetNumLockName);
    s.scriptState = Find<StandInScriptStateFn>(hook, winhost::kScriptStateName);
    s.screenText = Find<StandInScreenTextFn>(hook, winhost::kScreenTextName);
    s.stop = Find<StandInStopFn>(hook, winhost::kStopName);
    return s;
}

std::string ScreenText(const StandIn& s) {
    std::string text(s.screenText(nullptr, 0) + 1, '\0');
    s.screenText(text.data(), text.size());
    text.pop_back();
    return text;
}

int Run(const winhost::HostOptions& options) {
    HMODULE hook = LoadLibraryA(options.hook.c_str());
    if (hook == nullptr) {
        std::printf("kestrin-winhost: cannot load %s (error %lu)\n", options.hook.c_str(),
                    GetLastError());
        return 1;
    }
    const StandIn standIn = BindStandIn(hook);
    if (!standIn.Complete()) {
        std::printf("kestrin-winhost: %s is not the stand-in hook\n", options.hook.c_str());
        return 1;
    }
    if (!standIn.start(".", options.frameMs)) {
        std::printf("kestrin-winhost: the stand-in hook did not start\n");
        return 1;
    }
    standIn.setNumLock(options.numLock ? 1 : 0);

    // The hook's loader: the library's entry point registers its script and
    // keyboard handler with the hook.
    HMODULE library = LoadLibraryA(options.library.c_str());
    if (library == nullptr) {
        std::printf("kestrin-winhost: cannot load %s (error %lu)\n", options.library.c_str(),
                    GetLastError());
        standIn.stop();
        return 1;
    }
    std::printf("kestrin-winhost: loaded %s, script %s\n", options.library.c_str(),
                standIn.scriptState() > 0 ? "registered" : "not registered");

    for (int frame = 1; frame <= options.frames; ++frame) {
        for (const winhost::KeyTap& tap : options.keys) {
            if (tap.frame == frame) {
                standIn.keyDown(tap.virtualKey);
                standIn.keyUp(tap.virtualKey);
            }
        }
        standIn.runFrame();
        Sleep(options.frameMs);
    }
    const int state = standIn.scriptState();
    std::printf("kestrin-winhost: ran %d frames, script %s\n", options.frames,
                state == 2 ? "running" : "not running");
    if (options.printScreen)
        std::printf("--- screen ---\n%s--- end of screen ---\n", ScreenText(standIn).c_str());

    // Unloading runs the library's entry point again, which unregisters from
    // the hook; the hook must still be there for that.
    FreeLibrary(library);
    standIn.stop();
    std::fflush(stdout);
    return state == 2 ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    winhost::HostOptions options;
    std::string error;
    if (!winhost::ParseHostOptions(args, options, error)) {
        std::printf("kestrin-winhost: %s\n", error.c_str());
        return 64;
    }
    return Run(options);
}
