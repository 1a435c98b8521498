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
// Only the threads of tasks still running at the unload are kept (parked,
// with their stacks, until the process ends); nothing else leaks. The
// engines start tasks on the script thread, which the hook never runs while
// it unloads the library, and from tasks: a task that starts another at the
// very moment of the unload waits for a thread that the loader lock keeps
// from starting, and the unload waits for that task (see LeftTaskLimit).
//
// When the whole process ends, Windows has already ended every other thread:
// the teardown leaves the task threads without waiting for them.
#include "platform/System.h"

#include "chai/TaskGate.h"
#include "host/Log.h"

#include <windows.h>

#include <atomic>
#include <new>
#include <string>

namespace {

// How long the unload waits for one task to stop at its next step and park.
// Tasks look at their engine's closing between steps and while they wait
// for one another, so this is only reached by a task stuck where no step
// runs (the hole described above); the thread is then left where it is.
constexpr DWORD kLeftTaskLimitMs = 10'000;

struct Passage {
    HANDLE entered = nullptr;  // set by the task's thread when it runs
    HANDLE parked = nullptr;   // set as the thread starts waiting at its end
    HANDLE released = nullptr; // set when the engine lets the thread go

    ~Passage() {
        for (HANDLE h : {entered, parked, released})
            if (h != nullptr)
                CloseHandle(h);
    }
};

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
        return p;
    }

    void enter(void* token) override { SetEvent(static_cast<Passage*>(token)->entered); }

    void wait_entered(void* token) override {
        WaitForSingleObject(static_cast<Passage*>(token)->entered, INFINITE);
    }

    void leave(void* token) override {
        auto* p = static_cast<Passage*>(token);
        SignalObjectAndWait(p->parked, p->released, INFINITE, FALSE);
        // Let go: the thread ends as any other, and the passage is its own.
        delete p;
    }

    bool let_go(void* token) override {
        auto* p = static_cast<Passage*>(token);
        switch (phase_.load()) {
        case Phase::Running:
            SetEvent(p->released);
            return true;
        case Phase::Unloading:
            if (WaitForSingleObject(p->parked, kLeftTaskLimitMs) != WAIT_OBJECT_0)
                Logger::Write(Logger::Get(), Error,
                              "| A script task did not stop while the library was unloaded");
            return false;
        case Phase::ProcessEnding:
            break;
        }
        return false;
    }

    void SetPhase(Phase phase) { phase_.store(phase); }

private:
    std::atomic<Phase> phase_{Phase::Running};
};

WindowsTaskGate& Gate() {
    // Never destroyed: the engines torn down with the library's static
    // objects still use it.
    static WindowsTaskGate* gate = new WindowsTaskGate;
    return *gate;
}

} // namespace

namespace platform {

void LibraryAttached() {
    chai::set_task_gate(&Gate());
}

void LibraryDetaching(bool processEnding) {
    Gate().SetPhase(processEnding ? Phase::ProcessEnding : Phase::Unloading);
}

} // namespace platform
