// The Windows handle of a std::thread, for the few calls that need it
// (queuing a call to the thread): the thread layer's own, borrowed, valid
// until the thread is joined or detached.
#pragma once

#include <windows.h>

#include <pthread.h>

#include <thread>

namespace platform {

inline HANDLE NativeThreadHandle(std::thread& thread) {
    // The thread layer (winpthreads, or one of the library's own with the
    // same call) keeps each thread's handle beside its pthread_t.
    return static_cast<HANDLE>(pthread_gethandle(thread.native_handle()));
}

} // namespace platform
