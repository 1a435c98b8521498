// kestrin-winhost: plays the game process for the Windows library. It loads
// the stand-in script hook (ScriptHookRDR2.dll), then the Kestrin library the
// way the hook's loader does, and runs game frames in real time. Like
// kestrin-sim it applies an input script (keys, control holds, frames,
// screen prints) and then runs the given number of frames. The library's log
// and files land in the working folder, as in the game's folder.
//
//   kestrin-winhost [--library Kestrin.asi] [--hook ScriptHookRDR2.dll]
//                   [--input FILE] [--frames 120] [--frame-ms 16]
//                   [--screen] [--cycles N] [--exit-loaded] [--clear-world]
//                   [--tls-left N] [--heap-dump FILE] [--leak-handles N]
//                   [--frame-stats FILE] [--help]
//
// --cycles N loads, runs (the input, then the frames) and unloads the
// library N times in one process, as a script hook's reload does, and
// prints after each unload (and one game frame after it, and once the task
// threads the unload ended have gone, 5 s at most) what the process holds:
// heap in use, private memory committed, free TLS slots, threads and open
// handles, and how long the unload took.
// --heap-dump FILE appends, after each cycle's counts, every busy block of
// the process's heaps to FILE (ProcessCounts.h), to find what a reload left.
// --leak-handles N opens N handles after each cycle and never closes them:
// a leak planted in the process, which the smoke test's checks of reloads
// must see (tools/windows/smoke.sh, KESTRIN_SMOKE_LEAK_HANDLES).
// --frame-stats FILE runs the frames (after the input) one at a time and
// appends a line for each to FILE: the frame's run time and the threads,
// handles and memory the process holds after it (FrameStats.h); the
// summary is printed at the end of the cycle. The counting takes some
// milliseconds between the frames, beside their pacing.
// --clear-world deletes, after each unload, the entities left in the world
// (all but the player's ped: what the library placed stays in the game when
// it goes, as the game keeps what an ended script made until a save is
// loaded), so that what a cycle leaves is the library's own.
// --exit-loaded ends the process with the library loaded (ExitProcess),
// after the last cycle, as a quitting game does: the library's entry point
// then sees the process end, its other threads already gone, instead of an
// unload.
// --tls-left N takes TLS slots (TlsAlloc) once the hook is loaded until only
// N are left, as other modules of a long game may have, before the library
// is loaded: the library must then run or refuse to load, and the game go on.
// --screen prints the texts of the last frame at the end. The library reads
// the machine's clock and keyboard state (GetTickCount, GetKeyState) from
// Windows itself, not from the stand-in. The exit code is 0
// when the library's script is running at the end, 2 when it never started,
// 3 when the library refused to load (its entry point failed) and the game
// ran its frames without it, 1 when something else could not be loaded and
// 64 for a bad command line.
#include "winhost/FrameStats.h"
#include "winhost/HostOptions.h"
#include "winhost/ProcessCounts.h"
#include "winhost/StandInDriver.h"

#include <windows.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

template <typename Fn> Fn Find(HMODULE module, const char* name) {
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

struct StandIn {
    StandInStartFn start = nullptr;
    StandInRunFramesFn runFrames = nullptr;
    StandInRunInputFn runInput = nullptr;
    StandInScriptStateFn scriptState = nullptr;
    StandInPrintScreenFn printScreen = nullptr;
    StandInClearWorldFn clearWorld = nullptr;
    StandInStopFn stop = nullptr;
    // Only --frame-stats needs it.
    StandInLastFrameMicrosecondsFn lastFrameMicroseconds = nullptr;

    bool Complete() const {
        return start && runFrames && runInput && scriptState && printScreen && clearWorld && stop;
    }
};

StandIn BindStandIn(HMODULE hook) {
    StandIn s;
    s.start = Find<StandInStartFn>(hook, winhost::kStartName);
    s.runFrames = Find<StandInRunFramesFn>(hook, winhost::kRunFramesName);
    s.runInput = Find<StandInRunInputFn>(hook, winhost::kRunInputName);
    s.scriptState = Find<StandInScriptStateFn>(hook, winhost::kScriptStateName);
    s.printScreen = Find<StandInPrintScreenFn>(hook, winhost::kPrintScreenName);
    s.clearWorld = Find<StandInClearWorldFn>(hook, winhost::kClearWorldName);
    s.stop = Find<StandInStopFn>(hook, winhost::kStopName);
    s.lastFrameMicroseconds =
        Find<StandInLastFrameMicrosecondsFn>(hook, winhost::kLastFrameMicrosecondsName);
    return s;
}

void WriteOut(const char* text) {
    std::fputs(text, stdout);
}

bool ReadWhole(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream out;
    out << in.rdbuf();
    text = out.str();
    return true;
}

// Runs the frames one at a time, each line written to the stats file.
// False when the file cannot be opened or the hook cannot time a frame.
bool RunMeasuredFrames(const winhost::HostOptions& options, const StandIn& standIn) {
    winhost::FrameStats stats;
    if (standIn.lastFrameMicroseconds == nullptr || !stats.Open(options.frameStats)) {
        std::printf("kestrin-winhost: cannot measure frames into %s\n", options.frameStats.c_str());
        return false;
    }
    for (int i = 0; i < options.frames; ++i) {
        standIn.runFrames(1);
        stats.Add(standIn.lastFrameMicroseconds(), winhost::SampleProcess());
    }
    std::printf("kestrin-winhost: %s\n", stats.Summary().c_str());
    return true;
}

// `unloadMs`: how long the unload took (FreeLibrary); `loadedAt`: where the
// library was loaded.
int RunCycle(const winhost::HostOptions& options, const StandIn& standIn, const std::string& input,
             bool last, ULONGLONG& unloadMs, HMODULE& loadedAt) {
    // The hook's loader: the library's entry point registers its script and
    // keyboard handler with the hook.
    HMODULE library = LoadLibraryA(options.library.c_str());
    if (library == nullptr) {
        const DWORD error = GetLastError();
        std::printf("kestrin-winhost: cannot load %s (error %lu)\n", options.library.c_str(),
                    error);
        if (error != ERROR_DLL_INIT_FAILED)
            return 1;
        // Refused by its entry point: the game goes on without it.
        standIn.runFrames(options.frames);
        std::printf("kestrin-winhost: the game ran %d frames without the library\n",
                    options.frames);
        return 3;
    }
    loadedAt = library;
    std::printf("kestrin-winhost: loaded %s, script %s\n", options.library.c_str(),
                standIn.scriptState() > 0 ? "registered" : "not registered");
    std::fflush(stdout);

    int status = 0;
    if (!input.empty() && !standIn.runInput(input.c_str(), &WriteOut))
        status = 1;
    if (options.frameStats.empty())
        standIn.runFrames(options.frames);
    else if (!RunMeasuredFrames(options, standIn))
        status = 1;
    const int state = standIn.scriptState();
    std::printf("kestrin-winhost: script %s\n", state == 2 ? "running" : "not running");
    if (options.printScreen) {
        std::printf("--- screen ---\n");
        standIn.printScreen(&WriteOut);
        std::printf("--- end of screen ---\n");
    }
    if (status == 0 && state != 2)
        status = 2;
    if (options.exitLoaded && last) {
        std::fflush(stdout);
        ExitProcess(static_cast<UINT>(status));
    }

    // Unloading runs the library's entry point again, which unregisters from
    // the hook; the hook must still be there for that.
    const ULONGLONG unloadStart = GetTickCount64();
    FreeLibrary(library);
    unloadMs = GetTickCount64() - unloadStart;
    return status;
}

int Run(const winhost::HostOptions& options) {
    std::string input;
    if (!options.inputFile.empty() && !ReadWhole(options.inputFile, input)) {
        std::printf("kestrin-winhost: cannot read input file %s\n", options.inputFile.c_str());
        return 1;
    }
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

    // Slots other modules hold, kept to the process's end.
    if (options.tlsLeft >= 0) {
        std::vector<DWORD> held;
        for (DWORD slot; (slot = TlsAlloc()) != TLS_OUT_OF_INDEXES;)
            held.push_back(slot);
        for (int i = 0; i < options.tlsLeft && !held.empty(); ++i) {
            TlsFree(held.back());
            held.pop_back();
        }
        std::printf("kestrin-winhost: %d TLS slots left free\n",
                    winhost::CountProcess().freeTlsSlots);
    }

    int status = 0;
    for (int cycle = 1; cycle <= options.cycles && status == 0; ++cycle) {
        const int threadsBefore = winhost::CountProcess().threads;
        ULONGLONG unloadMs = 0;
        HMODULE loadedAt = nullptr;
        status = RunCycle(options, standIn, input, cycle == options.cycles, unloadMs, loadedAt);
        if (options.cycles > 1) {
            // A frame of the game after the unload, as the game goes on.
            standIn.runFrames(1);
            const int cleared = options.clearWorld ? standIn.clearWorld() : 0;
            for (int i = 0; i < options.leakHandles; ++i)
                CreateEventW(nullptr, TRUE, FALSE, nullptr); // never closed
            // Task threads the unload ended leave once the loader lock is
            // free, one after the other: a few seconds at most for them
            // to go, so that a thread counted is one left behind.
            winhost::ProcessCounts c = winhost::CountProcess();
            for (int i = 0; i < 500 && c.threads > threadsBefore; ++i) {
                Sleep(10);
                c = winhost::CountProcess();
            }
            std::printf("kestrin-winhost: cycle %d: heap %llu bytes in use, %llu committed, "
                        "%d TLS slots free, %d threads, %d handles, unload %llu ms%s\n",
                        cycle, static_cast<unsigned long long>(c.heapBytes),
                        static_cast<unsigned long long>(c.committedBytes), c.freeTlsSlots,
                        c.threads, c.handles, static_cast<unsigned long long>(unloadMs),
                        options.clearWorld
                            ? (", " + std::to_string(cleared) + " entities cleared").c_str()
                            : "");
            if (!options.heapDump.empty() &&
                !winhost::DumpHeapBlocks(options.heapDump.c_str(), cycle, loadedAt))
                std::printf("kestrin-winhost: cannot write %s\n", options.heapDump.c_str());
        }
    }
    standIn.stop();
    std::fflush(stdout);
    return status;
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
    if (options.help) {
        std::fputs(winhost::HostUsage(), stdout);
        return 0;
    }
    return Run(options);
}
