// The driving functions of the stand-in hook (see StandInDriver.h). They own
// the one simulated host of the process.
#include "winhost/StandInDriver.h"

#include "sim/Host.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

namespace {

std::unique_ptr<sim::Host>& TheHost() {
    static std::unique_ptr<sim::Host> host;
    return host;
}

void Report(const char* what, const std::exception& e) {
    std::fprintf(stderr, "ScriptHookRDR2 stand-in: %s failed: %s\n", what, e.what());
}

} // namespace

extern "C" {

int KestrinStandInStart(const char* workDir, unsigned frameMs) {
    if (TheHost() != nullptr || workDir == nullptr)
        return 0;
    try {
        sim::HostOptions options;
        options.workDir = workDir;
        options.frameMs = frameMs;
        TheHost() = std::make_unique<sim::Host>(options);
        return 1;
    } catch (const std::exception& e) {
        Report("start", e);
        return 0;
    }
}

void KestrinStandInRunFrame() {
    if (TheHost() == nullptr)
        return;
    try {
        TheHost()->RunFrame();
    } catch (const std::exception& e) {
        Report("frame", e);
    }
}

void KestrinStandInKeyDown(int virtualKey) {
    if (TheHost() != nullptr)
        TheHost()->KeyDown(virtualKey);
}

void KestrinStandInKeyUp(int virtualKey) {
    if (TheHost() != nullptr)
        TheHost()->KeyUp(virtualKey);
}

void KestrinStandInSetNumLock(int on) {
    if (TheHost() != nullptr)
        TheHost()->SetNumLock(on != 0);
}

int KestrinStandInScriptState() {
    if (TheHost() == nullptr)
        return 0;
    if (TheHost()->ScriptStarted())
        return 2;
    return TheHost()->ScriptRegistered() ? 1 : 0;
}

std::size_t KestrinStandInScreenText(char* buffer, std::size_t size) {
    std::string text;
    if (TheHost() != nullptr) {
        for (const std::string& line : TheHost()->ScreenLines())
            text += line + "\n";
    }
    if (buffer != nullptr && size > 0) {
        const std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
        std::memcpy(buffer, text.data(), n);
        buffer[n] = '\0';
    }
    return text.size();
}

void KestrinStandInStop() {
    TheHost().reset();
}

} // extern "C"
