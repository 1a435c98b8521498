#pragma once
// The script context: the editor's script function runs on a thread of its
// own, but only ever while the host has handed it the turn, so the host and
// the script never run at the same time (as with the hook's fiber). The
// script gives the turn back in scriptWait.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace sim {

class ScriptFiber {
public:
    explicit ScriptFiber(std::function<void()> body);
    // The script's main function never returns; a fiber still parked in a
    // wait is left parked (its thread is detached and ends with the process).
    ~ScriptFiber();
    ScriptFiber(const ScriptFiber&) = delete;
    ScriptFiber& operator=(const ScriptFiber&) = delete;

    // Host side: runs the script until it yields or ends.
    void Resume();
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
    };
    std::shared_ptr<Baton> baton_;
    std::thread thread_;
    std::thread::id threadId_;
};

} // namespace sim
