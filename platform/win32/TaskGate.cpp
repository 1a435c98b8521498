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
// wait, past its last instruction of the library until let go. It parks
// once its function has returned (the thread layer calls the gate last,
// platform/win32/threads/), so that a thread ended there leaves nothing its
// frames or its std::thread's state owned: ExitThread unwinds nothing.
// While the library runs, the engine lets it go and joins it as before.
// Once the library is being unloaded, the engines' teardown stops each task
// at its next step (as it always does), waits for the thread to park and
// ends it where it waits (EndParkedThread), with calls queued to its
// alertable wait that run one after the other as the wait is broken off:
// first the gate's own, which closes the passage's events and frees it (the
// library is still there: the unload waits for what follows), then the
// system's SetEvent on a "done" event, then the system's ExitThread. Once
// "done" is set the thread runs the system's code only: the unload closes
// "done" and goes on, and the thread ends inside ExitThread once the loader
// lock is free, leaving nothing of the gate's behind.
//
// From the unload's beginning the gate starts no thread (open() refuses,
// and the task's start fails with a script error). A thread made just
// before may be kept from beginning by the loader lock the unload holds: its
// starter stops waiting for it to enter (it polls the unload's beginning).
// The thread layer tells whether it has begun (the system ran the module's
// thread-start callbacks on it, which takes the same lock): one that has
// runs to its entry without the lock and is waited for as any other; one
// that has not cannot begin while the unload lasts, so the unload takes its
// passage from it in one atomic step (it can then never enter) and queues
// the system's ExitThread to it: a thread's queued calls run as it begins,
// before its own code, so it ends without running anything of the
// library's. No thread is judged by how long it has taken.
//
// Only the threads of tasks stuck where no step runs (a host function that
// does not return) within the unload's one bound are left, with their
// engines.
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
// (kUnloadLimitMs). What it does not cover: a task inside a call that needs
// the loader lock itself (loading a module) is left after kUnloadLimitMs
// while it may still return into the library.
//
// When the whole process ends, Windows has already ended every other thread,
// a task among them perhaps in the middle of its turn of its engine: the
// teardown leaves the task threads without waiting for them, and the engines
// leave the rest to the process's end.
#include "platform/System.h"

#include "chai/TaskGate.h"
#include "chai/Unload.h"
#include "host/Log.h"
#include "platform/win32/ThreadHandle.h"
#include "platform/win32/threads/ThreadLayer.h"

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
// How often a starter looks whether the unload has begun while it waits for
// its thread to enter.
constexpr DWORD kEnterPollMs = 5;

// Whose the passage is: its thread's once entered; the unload's once it
// took it from a thread that never entered.
enum PassageState : int { Opened, Entered, Abandoned };

struct Passage {
    HANDLE entered = nullptr;  // set by the task's thread when it runs
    HANDLE parked = nullptr;   // set as the thread starts waiting at its end
    HANDLE released = nullptr; // set when the engine lets the thread go
    // The task's thread, borrowed from its thread layer from its start on.
    HANDLE thread = nullptr;
    pthread_t id = 0;
    std::atomic<int> state{Opened};
    // Set by the thread as it parks: where the call that ends it at an
    // unload tells it so; and that call's "done" event.
    std::atomic<bool>* ended = nullptr;
    HANDLE done = nullptr;

    ~Passage() {
        for (HANDLE h : {entered, parked, released})
            if (h != nullptr)
                CloseHandle(h);
    }
};

// Passages live in memory the system's LocalFree can give back: queued to a
// thread that never entered, it frees the passage without the library.
Passage* NewPassage() {
    void* memory = LocalAlloc(LMEM_FIXED, sizeof(Passage));
    return memory != nullptr ? new (memory) Passage : nullptr;
}

void FreePassage(Passage* p) {
    p->~Passage();
    LocalFree(p);
}

// Queues one of the system's functions of one argument to a thread, to run
// in its alertable wait (or as it begins).
template <typename Fn> bool QueueSystemCall(Fn* fn, HANDLE thread, ULONG_PTR argument) {
    return QueueUserAPC(reinterpret_cast<PAPCFUNC>(reinterpret_cast<void*>(fn)), thread,
                        argument) != 0;
}

// Run on a parked thread, queued by the unload (EndParkedThread), while the
// library is still there: frees the passage, and leaves the rest to calls
// of the system's, run as this returns into the system's dispatcher.
void CALLBACK EndPassage(ULONG_PTR argument) {
    auto* p = reinterpret_cast<Passage*>(argument);
    p->ended->store(true);
    const HANDLE done = p->done;
    FreePassage(p);
    const HANDLE self = GetCurrentThread();
    if (QueueSystemCall(&SetEvent, self, reinterpret_cast<ULONG_PTR>(done)))
        QueueSystemCall(&ExitThread, self, 0);
}

// Ends a thread parked at the gate while the library is being unloaded,
// without its returning into the library's code, waiting at most `waitMs`
// for it to be past the last of the library's code it runs. Without a
// "done" event to be had it is ended as it waits, its passage left.
void EndParkedThread(Passage& p, DWORD waitMs) {
    p.done = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    const HANDLE done = p.done;
    if (done == nullptr || !QueueUserAPC(&EndPassage, p.thread, reinterpret_cast<ULONG_PTR>(&p))) {
        if (done != nullptr)
            CloseHandle(done);
        QueueSystemCall(&ExitThread, p.thread, 0);
        return;
    }
    // Not set in time: left open, the thread may still set it.
    if (WaitForSingleObject(done, waitMs) == WAIT_OBJECT_0)
        CloseHandle(done);
}

// Takes the passage from a thread that has not entered at an unload, and
// ends the thread before it runs anything of the library's: false when it
// entered meanwhile.
bool EndThreadNeverEntered(Passage& p) {
    int expected = Opened;
    if (!p.state.compare_exchange_strong(expected, Abandoned))
        return false;
    for (HANDLE* h : {&p.entered, &p.parked, &p.released}) {
        CloseHandle(*h);
        *h = nullptr;
    }
    // The passage goes with the thread's first queued call, unless the
    // thread got to enter() after all (it then ends there, the passage left).
    QueueSystemCall(&LocalFree, p.thread, reinterpret_cast<ULONG_PTR>(&p));
    if (!QueueSystemCall(&ExitThread, p.thread, 0))
        TerminateThread(p.thread, 0);
    // What its start holds (the C++ runtime's state of the thread, the
    // captures of the engine's thread function) goes as its function runs
    // here in its place: enter() tells it to return at once. The thread,
    // when it begins, runs nothing of it.
    threads::RunInPlaceOfThread(p.id);
    // It held nothing of its engine (chai/Core.cpp): the log is gone by now.
    OutputDebugStringA("Kestrin: a task thread that had not begun was ended at the unload\n");
    return true;
}

// Last on a task's thread: signals "parked" and waits to be let go, the
// passage then its own to free. Alertable: at an unload the thread is ended
// where it waits (EndParkedThread); its queued calls run before the wait
// returns, the last of them ending the thread.
void Park(Passage* p) {
    std::atomic<bool> ended{false};
    p->ended = &ended;
    DWORD waited = SignalObjectAndWait(p->parked, p->released, INFINITE, TRUE);
    while (waited != WAIT_OBJECT_0) {
        if (ended.load()) // the passage is gone: what is queued ends the thread
            for (;;)
                SleepEx(INFINITE, TRUE);
        waited = WaitForSingleObjectEx(p->released, INFINITE, TRUE);
    }
    // Let go: the thread ends as any other, and the passage is its own.
    FreePassage(p);
}

// Park, called by the thread layer once the task's function has returned:
// ended where it waits, the thread leaves nothing its frames or its
// std::thread's state owned (the state, the captures of the task's
// function), as none of them is left by then.
void ParkAtEnd(void* token) {
    Park(static_cast<Passage*>(token));
}

// Starts a thread that runs the system's ExitThread alone, and waits for it
// to have ended, at most kFirstEndMs: true when it did.
//
// Done before the first task thread starts, so that the process has seen a
// thread end before the unload ends one. The first thread to end in a
// process does work of the system's once for the process: under Wine it
// loads the unwinder of the Linux threads it runs on, holding the Linux
// loader's lock. Were that thread one the unload ended, it would do so just
// as a host quitting right after the unload ends its process, and the
// process's end, which needs the same lock, would wait for a thread that
// is itself stopped at the process's end: Wine then kills the process
// (exit code 137) or it crashes. Nothing of the library's runs on the
// thread, so a thread that did not end in time may end at any time after.
constexpr DWORD kFirstEndMs = 2'000;

bool EndAThreadOfTheSystems() {
    const HANDLE thread = CreateThread(
        nullptr, 0, reinterpret_cast<LPTHREAD_START_ROUTINE>(reinterpret_cast<void*>(&ExitThread)),
        nullptr, 0, nullptr);
    if (thread == nullptr)
        return false;
    const bool ended = WaitForSingleObject(thread, kFirstEndMs) == WAIT_OBJECT_0;
    CloseHandle(thread);
    return ended;
}

enum class Phase { Running, Unloading, ProcessEnding };

class WindowsTaskGate final : public chai::TaskGate {
public:
    void* open() override {
        // Nothing starts once the library is going.
        if (phase_.load() != Phase::Running)
            return nullptr;
        if (!threadHasEnded_.load() && EndAThreadOfTheSystems())
            threadHasEnded_.store(true);
        Passage* p = NewPassage();
        if (p == nullptr)
            return nullptr;
        p->entered = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        p->parked = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        p->released = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (p->entered == nullptr || p->parked == nullptr || p->released == nullptr) {
            FreePassage(p);
            return nullptr;
        }
        ++held_;
        return p;
    }

    bool enter(void* token) override {
        auto* p = static_cast<Passage*>(token);
        int expected = Opened;
        if (!p->state.compare_exchange_strong(expected, Entered)) {
            // Taken by the unload from a thread that had not begun: the
            // function runs on the unloading thread in the thread's place
            // (EndThreadNeverEntered) and returns at once. On the thread
            // itself (which its queued calls end before it begins), it ends
            // here, touching nothing more.
            if (GetThreadId(p->thread) == GetCurrentThreadId())
                ExitThread(0);
            return false;
        }
        SetEvent(p->entered);
        return true;
    }

    bool wait_entered(void* token, std::thread& thread) override {
        auto* p = static_cast<Passage*>(token);
        p->thread = platform::NativeThreadHandle(thread);
        p->id = thread.native_handle();
        while (WaitForSingleObject(p->entered, kEnterPollMs) != WAIT_OBJECT_0)
            if (phase_.load() != Phase::Running)
                return false;
        return true;
    }

    void leave(void* token) override {
        // Where the thread layer started the thread, it parks once its
        // function has returned, owning nothing (ParkAtEnd); otherwise here.
        if (!threads::CallLastOnThisThread(&ParkAtEnd, token))
            Park(static_cast<Passage*>(token));
    }

    chai::TaskThreadEnd let_go(void* token) override {
        auto* p = static_cast<Passage*>(token);
        --held_;
        switch (phase_.load()) {
        case Phase::Running:
            SetEvent(p->released);
            return chai::TaskThreadEnd::Join;
        case Phase::Unloading: {
            // One that has not begun is kept from beginning by the loader
            // lock this unload holds, for as long as it lasts.
            if (!threads::HasBegun(p->id) && EndThreadNeverEntered(*p))
                return chai::TaskThreadEnd::Left;
            if (WaitForSingleObject(p->parked, UnloadWait()) == WAIT_OBJECT_0) {
                // Done with the engine, finished before the unload or
                // stopped by it: the thread ends, leaving nothing behind.
                EndParkedThread(*p, UnloadWait());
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
    bool starts_tasks() const override { return phase_.load() == Phase::Running; }

    void SetPhase(Phase phase) {
        if (phase == Phase::Unloading)
            unloadEnd_ = GetTickCount64() + kUnloadLimitMs;
        phase_.store(phase);
    }
    // Task threads the engines have not let go yet (running, or finished
    // and not yet joined).
    int Held() const { return held_.load(); }

private:
    // What is left of the unload's one bound, and past it a short grace
    // while the unload's own grace lasts.
    DWORD UnloadWait() const {
        const ULONGLONG now = GetTickCount64();
        const ULONGLONG graceEnd = unloadEnd_ + kUnloadGraceMs;
        ULONGLONG wait = now >= unloadEnd_ ? 0 : unloadEnd_ - now;
        if (wait < kParkGraceMs && now < graceEnd)
            wait = std::min(kParkGraceMs, graceEnd - now);
        return static_cast<DWORD>(wait);
    }

    std::atomic<Phase> phase_{Phase::Running};
    // When the unload's bound ends (GetTickCount64), set as it begins.
    ULONGLONG unloadEnd_ = 0;
    std::atomic<int> held_{0};
    // Whether a thread of the process has ended since the library loaded
    // (EndAThreadOfTheSystems).
    std::atomic<bool> threadHasEnded_{false};
};

WindowsTaskGate& Gate() {
    // Never destroyed: the engines torn down with the library's static
    // objects still use it. It lies in the library's own storage, which goes
    // with the library, not in a heap a reload would leave it in.
    alignas(WindowsTaskGate) static unsigned char storage[sizeof(WindowsTaskGate)];
    static WindowsTaskGate* gate = ::new (storage) WindowsTaskGate;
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
                          "game process (other modules hold them all)");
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
