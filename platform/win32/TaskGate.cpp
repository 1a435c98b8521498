// How the script engines' task threads end in the Windows library, and what
// the library's entry point does about them when it is unloaded.
//
// The loader unmaps the library as soon as its entry point returns from the
// unload, and calls the entry point holding the loader lock, which every
// thread needs to begin or to end. The engines go with the library's static
// objects right after the entry point (the C++ runtime destroys them on the
// same call): a task thread joined there could never end, and one merely
// told to stop would still be running the library's code, or leaving
// through it, when the code is gone.
//
// So a task thread ends in two steps (chai/TaskGate.h). When its work is
// done it signals "parked" and waits to be let go in one call
// (SignalObjectAndWait): once the thread is seen parked it is inside that
// wait, past its last instruction of the library until let go. While the
// library runs, the engine lets it go and joins it as before. Once the
// library is being unloaded, the engines' teardown stops each task at its
// next step (as it always does), waits for the thread to park and leaves it
// there for good: the thread never runs again, and the process ends it. A
// task thread is never left before it has begun to run: the starting thread
// waits for it to enter the gate, so that no thread starts in the library's
// code after it is gone.
//
// A thread parked at the gate when the unload finds it (its task finished,
// or stopped by the unload) is ended where it waits, without returning into
// the library (EndParkedThread): only the threads of tasks stuck where no
// step runs (a host function that does not return) within the unload's one
// bound are left, with their engines.
//
// Why not have each task thread hold a reference to the library and end
// with FreeLibraryAndExitThread: the library would then outlive the hook's
// FreeLibrary while a task runs, its entry point would not see the unload
// (so the script would stay registered with a hook that thinks it gone),
// and it would run later, on whichever task thread ended last.
//
// What this relies on: the hook unloads the library between frames, when
// the script thread (on which scripts start their tasks, and finished tasks
// are joined) is not running, and a task reaches its next step in time
// (kUnloadLimitMs). What it does not cover: a task that starts another at
// the very moment of the unload waits for a thread that the loader lock
// keeps from starting, holding its engine's list of tasks, and the unload
// then waits for that list; and a task inside a call that needs the loader
// lock itself (loading a module) is left after kUnloadLimitMs while it
// may still return into the library.
//
// When the whole process ends, Windows has already ended every other thread,
// a task among them perhaps in the middle of its turn of its engine: the
// teardown leaves the task threads without waiting for them, and the engines
// leave the rest to the process's end.
#include "platform/System.h"

#include "chai/TaskGate.h"
#include "chai/Unload.h"
#include "host/Log.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <string>

namespace {

// How long the whole unload waits for its tasks to stop at their next step
// and park, all of them together. Tasks look at their engine's closing
// between steps and while they wait for one another, so this is only
// reached by a task stuck where no step runs (see above), or by the tasks
// waiting for the engine's turn that one holds: those threads are then left
// where they are, and their engines with them, never waited for.
constexpr ULONGLONG kUnloadLimitMs = 3'000;
// Engines are torn down in no set order, and one whose tasks are stuck may
// spend the whole bound before the others are reached. A task of those is
// then still given this long to reach its next step and park, so that it is
// ended rather than left running the library's code, as long as the unload
// is within kUnloadGraceMs past its bound. The whole unload waits at most
// kUnloadLimitMs + kUnloadGraceMs.
constexpr ULONGLONG kParkGraceMs = 100;
constexpr ULONGLONG kUnloadGraceMs = 2'000;

struct Passage {
    HANDLE entered = nullptr;  // set by the task's thread when it runs
    HANDLE parked = nullptr;   // set as the thread starts waiting at its end
    HANDLE released = nullptr; // set when the engine lets the thread go
    HANDLE thread = nullptr;   // the task's thread, from its entering on

    ~Passage() {
        for (HANDLE h : {entered, parked, released, thread})
            if (h != nullptr)
                CloseHandle(h);
    }
};

// Ends a thread parked at the gate while the library is being unloaded,
// without its returning into the library's code: ExitThread itself (in the
// system's code) is queued to the thread's alertable wait, and runs there.
// The thread then waits inside ExitThread for the loader lock, and ends once
// the unload is over. Its passage stays behind (its three events, its
// thread's handle and a few bytes): the thread may still read it until it is
// gone, and under Wine a handle closed while the thread is inside
// SignalObjectAndWait (signalled "parked", not yet waiting) fails its wait,
// which then returns into the library's code after it is gone.
void EndParkedThread(Passage& p) {
    if (p.thread == nullptr)
        return;
    QueueUserAPC(reinterpret_cast<PAPCFUNC>(reinterpret_cast<void*>(&ExitThread)), p.thread, 0);
}

enum class Phase { Running, Unloading, ProcessEnding };

class WindowsTaskGate final : public chai::TaskGate {
public:
    void* open() override {
        auto* p = new (std::nothrow) Passage;
        if (p == nullptr)
            return nullptr;
        p->entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        p->parked = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        p->released = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (p->entered == nullptr || p->parked == nullptr || p->released == nullptr) {
            delete p;
            return nullptr;
        }
        ++held_;
        return p;
    }

    void enter(void* token) override {
        auto* p = static_cast<Passage*>(token);
        HANDLE self = GetCurrentProcess();
        DuplicateHandle(self, GetCurrentThread(), self, &p->thread, 0, FALSE,
                        DUPLICATE_SAME_ACCESS);
        SetEvent(p->entered);
    }

    void wait_entered(void* token) override {
        WaitForSingleObject(static_cast<Passage*>(token)->entered, INFINITE);
    }

    void leave(void* token) override {
        auto* p = static_cast<Passage*>(token);
        // Alertable: at an unload the thread is ended where it waits
        // (EndParkedThread).
        DWORD waited = SignalObjectAndWait(p->parked, p->released, INFINITE, TRUE);
        while (waited != WAIT_OBJECT_0)
            waited = WaitForSingleObjectEx(p->released, INFINITE, TRUE);
        // Let go: the thread ends as any other, and the passage is its own.
        delete p;
    }

    chai::TaskThreadEnd let_go(void* token) override {
        auto* p = static_cast<Passage*>(token);
        --held_;
        switch (phase_.load()) {
        case Phase::Running:
            SetEvent(p->released);
            return chai::TaskThreadEnd::Join;
        case Phase::Unloading: {
            // One bound for the whole unload: what is left of it, and past
            // it a short grace while the unload's own grace lasts.
            const ULONGLONG now = GetTickCount64();
            const ULONGLONG graceEnd = unloadEnd_ + kUnloadGraceMs;
            ULONGLONG wait = now >= unloadEnd_ ? 0 : unloadEnd_ - now;
            if (wait < kParkGraceMs && now < graceEnd)
                wait = std::min(kParkGraceMs, graceEnd - now);
            const DWORD left = static_cast<DWORD>(wait);
            if (WaitForSingleObject(p->parked, left) == WAIT_OBJECT_0) {
                // Done with the engine, finished before the unload or
                // stopped by it: the thread ends, leaving nothing behind.
                EndParkedThread(*p);
                return chai::TaskThreadEnd::Left;
            }
            // The log is gone with the other static objects by now.
            OutputDebugStringA("Kestrin: a script task did not stop at the unload\n");
            return chai::TaskThreadEnd::Stuck;
        }
        case Phase::ProcessEnding:
            break;
        }
        return chai::TaskThreadEnd::Stuck;
    }

    bool process_ending() const override { return phase_.load() == Phase::ProcessEnding; }

    void SetPhase(Phase phase) {
        if (phase == Phase::Unloading)
            unloadEnd_ = GetTickCount64() + kUnloadLimitMs;
        phase_.store(phase);
    }
    // Task threads the engines have not let go yet (running, or finished
    // and not yet joined).
    int Held() const { return held_.load(); }

private:
    std::atomic<Phase> phase_{Phase::Running};
    // When the unload's bound ends (GetTickCount64), set as it begins.
    ULONGLONG unloadEnd_ = 0;
    std::atomic<int> held_{0};
};

WindowsTaskGate& Gate() {
    // Never destroyed: the engines torn down with the library's static
    // objects still use it.
    static WindowsTaskGate* gate = new WindowsTaskGate;
    return *gate;
}

} // namespace

namespace platform {

bool LibraryAttached() {
    if (!chai::take_at_load()) {
        // The log's writing takes no slot; a failing write is let go.
        try {
            Logger::Write(Logger::Get(), Error,
                          "| Kestrin cannot start: no thread-local storage slot is left in the "
                          "game process (other modules, or many reloads, hold them all)");
        } catch (...) {
        }
        OutputDebugStringA("Kestrin: no TLS slot left in the process, the library does not load\n");
        return false;
    }
    chai::set_task_gate(&Gate());
    return true;
}

void LibraryDetaching(bool processEnding) {
    // What no static object owns goes after the last of them.
    if (!processEnding)
        chai::free_at_unload();
    Gate().SetPhase(processEnding ? Phase::ProcessEnding : Phase::Unloading);
    if (!processEnding && Gate().Held() > 0)
        Logger::Write(Logger::Get(), Note,
                      "| Unloading: script task threads to stop and leave: " +
                          std::to_string(Gate().Held()));
}

} // namespace platform
