// The thread layer of the Windows builds: the POSIX thread functions the C++
// runtime (libstdc++) and libgcc's emulated thread-locals call, defined here
// over Windows' own slim locks, condition variables and threads, in place of
// MinGW's winpthreads (which the linker then never pulls in). Unlike
// winpthreads, the layer holds no kernel object but the handles of the
// threads it starts (closed at their join or detach), keeps no record of a
// thread it did not start unless that thread sets a key's value, and gives
// everything back when the library is unloaded: its TLS slot, its private
// heap and every record in it.
//
// A mutex or condition variable is the slim lock itself, in the object's own
// word; a recursive or error-checking mutex is a word of owner, depth and
// waiters, a reader/writer lock one of readers or writer and waiters: no
// lock has a record, nothing is to be freed (the C++ runtime never destroys
// a std::mutex, a std::recursive_mutex or a std::shared_mutex). Only a
// thread the layer started and a thread's key values are records, in the
// layer's heap.
#pragma once

#include <cstddef>

#include <pthread.h>

namespace threads {

// What the layer holds, for the tests and the library's unload.
struct LayerCounts {
    // Records in the layer's heap (threads, threads' key values).
    long records = 0;
    // Whether the layer holds its TLS slot, and its heap.
    bool slot = false;
    bool heap = false;
};

// Takes the layer's TLS slot if it holds none; false when the process has
// none left. The library takes it as it loads (windows/LoadEntry.cpp); a
// program's first call that needs it takes it otherwise.
bool TakeSlot() noexcept;

// For a library's unload, once nothing else of it runs (its static objects
// and the C runtime gone), never at the process's end: runs the key
// destructors of every thread still alive for its values, closes the
// handles of threads never joined or detached, and gives back the heap with
// every record and the slot. A later call of the layer starts afresh.
void EndAtUnload() noexcept;

LayerCounts Counts() noexcept;

// On a thread the layer started: has last(argument) called on the thread
// once its function has returned, as the last of the layer's code it runs
// (its function's frames are gone then, and so is what the C++ runtime
// kept for it: a std::thread's state). Set once; false on a thread the
// layer did not start, or when one is set already.
bool CallLastOnThisThread(void (*last)(void*), void* argument) noexcept;

// Whether a thread the layer started has begun: the system has run the
// module's thread-start callbacks on it, with the loader's lock held, and it
// goes on to its own code without the lock. A thread that has not begun
// while the caller holds the loader's lock (a library's unload) cannot
// begin before the lock is let go. The thread must not have been joined or
// detached; false for a thread the layer did not start.
bool HasBegun(pthread_t thread) noexcept;

// For a thread the layer started that has not begun, while the caller holds
// the loader's lock (so that it cannot begin): runs the thread's function
// here, on the calling thread, in the thread's place, so that what its
// start holds (the C++ runtime's state of a std::thread with its function's
// captures) is freed as on the thread; the thread, when it begins, runs
// nothing of it. False, and nothing run, for a thread that has begun or that
// the layer did not start. The thread must not have been joined or
// detached.
bool RunInPlaceOfThread(pthread_t thread) noexcept;

} // namespace threads
