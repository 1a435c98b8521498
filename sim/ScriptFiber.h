#pragma once
// The script context: the editor's script function runs on a thread of its
// own, but only ever while the host has handed it the turn, so the host and
// the script never run at the same time (as with the hook's fiber). The
// script gives the turn back in scriptWait.
#include <condition_variable>
#include <csetjmp>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace sim {

class ScriptFiber {
public:
    explicit ScriptFiber(std::function<void()> body);
    // The script's main function never returns; a fiber still parked in a
    // wait is dropped (see Drop) and its thread joined.
    ~ScriptFiber();
    ScriptFiber(const ScriptFiber&) = delete;
    ScriptFiber& operator=(const ScriptFiber&) = delete;

    // Host side: runs the script until it yields or ends.
    void Resume();
    // Host side: the script is given up where it waits, as the hook deletes
    // a script's fiber: its thread leaves the wait for the thread's own
    // start and ends there, with none of the script's frames unwound (their
    // code may be gone by then: the hook unregisters a script as its
    // library unloads). Returns at once, without waiting for the thread:
    // called inside the library's unload, it must not wait for a thread to
    // end. Never resumed again.
    void Drop();
    // Script side: gives the turn back and waits for the next Resume.
    void Yield();

    bool Finished() const;
    // Whether the calling thread is this fiber's thread.
    bool IsCurrentThread() const;

private:
    struct Baton {
        std::mutex mutex;
        std::condition_variable cv;
        bool scriptTurn = false;
        bool finished = false;
        bool dropped = false;
        // Where a dropped script's thread goes back to (set on its thread).
#if defined(_WIN32)
        // MinGW's longjmp unwinds the frames it leaves; this jump does not.
        void* start[5] = {};
#else
        std::jmp_buf start{};
#endif
    };
    static void RunBody(Baton& baton, const std::function<void()>& body);
    [[noreturn]] static void LeaveDropped(Baton& baton);

    std::shared_ptr<Baton> baton_;
    std::thread thread_;
    std::thread::id threadId_;
};

} // namespace sim
