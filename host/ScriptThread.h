#pragma once
// The game's natives may be called on the script thread only: the game is not
// safe to call from any other (it crashes). Threads the editor starts for
// scripts (their async tasks) are marked as other threads; a native, a
// script global or the ped list asked for on a marked thread is refused with
// OffScriptThread, which a script sees as an error of its run.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace native {

class OffScriptThread : public std::runtime_error {
public:
    explicit OffScriptThread(const std::string& what);
};

// Marks the calling thread as not the script thread while a script's async
// task runs on it (a task may run on the script thread itself, for a run
// that waits for it): EnterTask as the task begins, LeaveTask once it has
// ended. Nested tasks nest.
void EnterTask();
void LeaveTask();

// Throws OffScriptThread on a marked thread; `what` names what was asked
// for.
void RequireScriptThread(const char* what);
void RequireScriptThread(std::uint64_t nativeHash);

} // namespace native
