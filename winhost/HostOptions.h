#pragma once
// The command line of kestrin-winhost.
#include <string>
#include <vector>

namespace winhost {

struct HostOptions {
    std::string library = "Kestrin.asi";
    std::string hook = "ScriptHookRDR2.dll";
    int frames = 120;
    unsigned frameMs = 16;
    bool printScreen = false;
    // An input script in kestrin-sim's format, applied before the frames.
    std::string inputFile;
    // Load, run and unload the library this many times in one process (a
    // script hook's reload), measuring what each cycle leaves.
    int cycles = 1;
    // End the process with the library still loaded, as a quitting game
    // does (its entry point sees the process end, not an unload).
    bool exitLoaded = false;
    // After each unload, delete the entities left in the world (all but
    // the player's ped), as the game does with what an ended script made
    // when a save is loaded: what a reload leaves is then the library's.
    bool clearWorld = false;
    // Before the library's first load, take TLS slots (TlsAlloc) until only
    // this many are left, as a process whose slots other modules hold;
    // -1: take none.
    int tlsLeft = -1;
    // With --cycles: after each cycle, append the busy blocks of the
    // process's heaps to this file (HeapDump.h), to see what a reload leaves.
    std::string heapDump;
    // With --cycles: handles opened after each cycle and never closed, a
    // leak planted in the process to see that the reload checks fail on it.
    int leakHandles = 0;
    // For measuring: run the frames one at a time and append, after each,
    // a line to this file with the frame's time and what the process holds
    // (FrameStats.h); the measuring's own time falls between the frames.
    std::string frameStats;
    // Print the usage and do nothing else.
    bool help = false;
};

// What --help prints: every option, one a line.
const char* HostUsage();

// Fills `options` from the arguments (program name excluded). On a bad
// argument returns false with `error` naming it; `options` is then partial.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options,
                      std::string& error);

} // namespace winhost
