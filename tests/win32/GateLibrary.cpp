// A library for the test of the task gate's unload (test_task_gate_unload.cpp):
// its entry point sets up and tears down the task gate and the thread layer
// as Kestrin.asi's does (mainloop/Entry.cpp, windows/LoadEntry.cpp), and its
// engines go with its static objects right after the entry point has seen
// the unload, as the editor's do. Its one
// call starts tasks of each kind an unload meets: tasks stuck in a host
// function that never returns, tasks already finished, and endless tasks
// that keep taking steps; its other, all but the stuck ones; a third, a
// given number of finished tasks, none of them joined.
#include "chai/ChaiScript.h"
#include "platform/System.h"
#include "platform/win32/threads/ThreadLayer.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

constexpr int kEngines = 3;

// Never set: what the stuck tasks wait for.
HANDLE g_never = nullptr;
// Stuck tasks inside their host function.
std::atomic<int> g_inside{0};
// Steps of the endless tasks (each turn of their loops calls tick()).
std::atomic<long> g_ticks{0};

// The engines, torn down with the library's static objects. Those with a
// stuck task go first (members go in the reverse of their order here): the
// unload's bound is spent on them before the others are reached, whose
// running tasks must still be stopped and ended, not left running the
// library's code. Each stuck task has an engine of its own (one holds its
// engine's turn): an unload that waited for each in turn would take several
// times its bound.
struct Engines {
    std::vector<std::unique_ptr<chai::ChaiScript>> busy;
    std::vector<std::unique_ptr<chai::ChaiScript>> stuck;
};
Engines g_engines;

} // namespace

extern "C" __declspec(dllexport) int StartRunningTasks();

// Starts the tasks; 0 once the stuck tasks are inside their host function
// and the endless ones have taken steps, 1 when they did not within 20 s.
extern "C" __declspec(dllexport) int StartTasks() {
    g_never = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    for (int i = 0; i < kEngines; ++i) {
        auto& stuck = g_engines.stuck.emplace_back(std::make_unique<chai::ChaiScript>());
        stuck->add(chai::fun([] {
                       ++g_inside;
                       WaitForSingleObject(g_never, INFINITE);
                   }),
                   "stuck_forever");
        stuck->eval("var stuck = async(fun() { stuck_forever() })");
    }
    StartRunningTasks();
    for (int i = 0; i < 2000 && g_inside.load() < kEngines; ++i)
        Sleep(10);
    return g_inside.load() == kEngines ? 0 : 1;
}

// Starts the tasks that stop at an unload (none stuck); 0 once the endless
// ones have taken steps, 1 when they did not within 20 s.
extern "C" __declspec(dllexport) int StartRunningTasks() {
    // Each engine: an endless task, and a finished one it has not joined
    // yet (an engine joins its finished tasks as later ones start), each on
    // a thread of its own (the finished one is awaited inside a task its
    // waiter runs, so that the waiter does not run it itself).
    for (int i = 0; i < kEngines; ++i) {
        auto& busy = g_engines.busy.emplace_back(std::make_unique<chai::ChaiScript>());
        busy->add(chai::fun([] { ++g_ticks; }), "tick");
        busy->eval("var running = async(fun() { while (true) { tick() } })\n"
                   "var finished = async(fun() { 1 })\n"
                   "async(fun[finished]() { finished.wait() }).wait()");
    }
    for (int i = 0; i < 2000 && g_ticks.load() < 3000; ++i)
        Sleep(10);
    return g_ticks.load() >= 3000 ? 0 : 1;
}

// Starts a task that starts `count` tasks one after the other, each
// finished before the next: started by a task, none is joined, and all of
// them wait at the gate, finished, for the unload to end them. 0 once they
// all have finished.
extern "C" __declspec(dllexport) int StartFinishedTasks(int count) {
    auto& engine = g_engines.busy.emplace_back(std::make_unique<chai::ChaiScript>());
    try {
        engine->add_global(chai::var(count), "count");
        engine->eval("var outer = async(fun() {\n"
                     "  for (var i = 0; i < count; ++i) { async(fun() { 1 }).wait() }\n"
                     "})\n"
                     "outer.get()");
    } catch (...) {
        return 1;
    }
    return 0;
}

extern "C" BOOL WINAPI DllMainCRTStartup(HANDLE module, DWORD reason, LPVOID reserved);

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH)
        return platform::LibraryAttached();
    if (reason == DLL_PROCESS_DETACH)
        platform::LibraryDetaching(reserved != nullptr);
    return TRUE;
}

// The library's entry point, as Kestrin.asi's (windows/LoadEntry.cpp): the
// thread layer's slot taken before the C runtime starts, and everything of
// the layer's (its records of the task threads the unload ended, their
// thread-locals) given back once the runtime has gone at an unload.
extern "C" BOOL WINAPI GateLibraryEntry(HANDLE module, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH && !threads::TakeSlot())
        return FALSE;
    const BOOL ok = DllMainCRTStartup(module, reason, reserved);
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr)
        threads::EndAtUnload();
    return ok;
}
