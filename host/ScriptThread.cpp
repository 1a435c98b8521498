/*
 * Counts the tasks running on the calling thread and refuses game calls while that count is above
 * zero. The counter is thread_local, so marking one thread leaves the others alone and needs no
 * lock. Each EnterTask therefore needs one LeaveTask on the same thread, also when the task ends
 * in an exception.
 */
#include "host/ScriptThread.h"

#include <cstdio>

namespace native {

namespace {
// How many tasks run on the calling thread, one inside the other.
thread_local int t_tasks = 0;

std::string Message(const std::string& what) {
    return "Game function called from another thread than the script thread (" + what +
           "): game functions run on the script thread only, not in async tasks";
}
} // namespace

OffScriptThread::OffScriptThread(const std::string& what) : std::runtime_error(Message(what)) {}

void EnterTask() {
    ++t_tasks;
}

void LeaveTask() {
    --t_tasks;
}

void RequireScriptThread(const char* what) {
    if (t_tasks > 0)
        throw OffScriptThread(what);
}

void RequireScriptThread(std::uint64_t nativeHash) {
    if (t_tasks == 0)
        return;
    // The text takes 26 bytes: 9 for "native 0x", 16 zero-padded digits and the terminator.
    char hex[32];
    std::snprintf(hex, sizeof hex, "native 0x%016llX", static_cast<unsigned long long>(nativeHash));
    throw OffScriptThread(hex);
}

} // namespace native
