// The driving functions of the stand-in hook (see StandInDriver.h). They own
// the one simulated host of the process.
#include "winhost/StandInDriver.h"

#include "app/InputScript.h"
#include "sim/Host.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::unique_ptr<sim::Host>& TheHost() {
    static std::unique_ptr<sim::Host> host;
    return host;
}

void Report(const char* what, const std::exception& e) {
    std::fprintf(stderr, "ScriptHookRDR2 stand-in: %s failed: %s\n", what, e.what());
}

// How long the last frame's run took (the pacing's sleep left out).
std::chrono::steady_clock::duration& LastFrameTime() {
    static std::chrono::steady_clock::duration time{};
    return time;
}

// One frame of game time, also in real time: the library reads the
// machine's clock (GetTickCount) for its key and timer tests.
void PacedFrames(sim::Host& host, long count) {
    const auto step = std::chrono::milliseconds(host.FrameMs());
    for (long i = 0; i < count; ++i) {
        const auto from = std::chrono::steady_clock::now();
        host.RunFrame();
        LastFrameTime() = std::chrono::steady_clock::now() - from;
        std::this_thread::sleep_for(step);
    }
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
        // The game keeps no record of the calls it answers: nor does the
        // stand-in, so that what the library holds is what grows.
        options.journalAnsweredCalls = false;
        TheHost() = std::make_unique<sim::Host>(options);
        // The catalogues name thousands of models; the simulated game knows
        // them all (as kestrin-sim does).
        TheHost()->streaming().assumeAllKnown = true;
        return 1;
    } catch (const std::exception& e) {
        Report("start", e);
        return 0;
    }
}

void KestrinStandInRunFrames(int count) {
    if (TheHost() == nullptr)
        return;
    try {
        PacedFrames(*TheHost(), count);
    } catch (const std::exception& e) {
        Report("frame", e);
    }
}

int KestrinStandInRunInput(const char* script, StandInWriteFn write) {
    if (TheHost() == nullptr || script == nullptr || write == nullptr)
        return 0;
    std::vector<std::string> errors;
    const std::vector<InputCommand> commands = ParseInputScript(script, errors);
    for (const std::string& e : errors)
        write(("input " + e + "\n").c_str());
    if (!errors.empty())
        return 0;
    try {
        for (const InputCommand& command : commands) {
            if (command.kind == InputCommand::Kind::Frames) {
                PacedFrames(*TheHost(), command.amount);
                continue;
            }
            std::ostringstream out;
            ApplyInput(*TheHost(), command, out);
            if (!out.str().empty())
                write(out.str().c_str());
        }
        return 1;
    } catch (const std::exception& e) {
        Report("input", e);
        return 0;
    }
}

int KestrinStandInScriptState() {
    if (TheHost() == nullptr)
        return 0;
    if (TheHost()->ScriptStarted())
        return 2;
    return TheHost()->ScriptRegistered() ? 1 : 0;
}

void KestrinStandInPrintScreen(StandInWriteFn write) {
    if (TheHost() == nullptr || write == nullptr)
        return;
    std::ostringstream out;
    PrintScreen(*TheHost(), out);
    write(out.str().c_str());
}

int KestrinStandInClearWorld() {
    if (TheHost() == nullptr)
        return 0;
    sim::World& world = TheHost()->world();
    std::vector<std::int32_t> handles;
    for (const auto& [handle, entity] : world.Entities())
        if (handle != world.PlayerPed())
            handles.push_back(handle);
    for (std::int32_t handle : handles)
        world.Delete(handle);
    return static_cast<int>(handles.size());
}

long long KestrinStandInLastFrameMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(LastFrameTime()).count();
}

void KestrinStandInStop() {
    TheHost().reset();
}

} // extern "C"
