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
};

// Fills `options` from the arguments (program name excluded). On a bad
// argument returns false with `error` naming it; `options` is then partial.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options,
                      std::string& error);

} // namespace winhost
