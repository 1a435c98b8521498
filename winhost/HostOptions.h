#pragma once
// The command line of kestrin-winhost.
#include <string>
#include <vector>

namespace winhost {

struct KeyTap {
    int virtualKey = 0;
    int frame = 0; // tapped before this frame, counted from 1
};

struct HostOptions {
    std::string library = "Kestrin.asi";
    std::string hook = "ScriptHookRDR2.dll";
    int frames = 120;
    unsigned frameMs = 16;
    bool numLock = true;
    bool printScreen = false;
    std::vector<KeyTap> keys;
};

// Fills `options` from the arguments (program name excluded). On a bad
// argument returns false with `error` naming it; `options` is then partial.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options,
                      std::string& error);

} // namespace winhost
