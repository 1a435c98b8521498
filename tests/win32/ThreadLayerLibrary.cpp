// A library for the test of the thread layer's unload
// (test_thread_layer_unload.cpp), linked with the layer as Kestrin.asi is:
// its entry point takes the layer's slot before the C runtime starts and
// gives everything of the layer back after the runtime has gone, at an
// unload (windows/LoadEntry.cpp does the same). Its calls use the layer the
// ways the editor does: threads, locks of each kind, thread-locals on the
// caller's thread (a host thread still alive at the unload), thread-locals
// with destructors on its own threads.
#include "platform/win32/threads/ThreadLayer.h"

#include <windows.h>

#include <pthread.h>

#include <condition_variable>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#if defined(__GLIBCXX__)
namespace __gnu_cxx {
void __freeres() noexcept;
}
#endif

extern "C" BOOL WINAPI DllMainCRTStartup(HANDLE module, DWORD reason, LPVOID reserved);

namespace {

thread_local std::string t_name;
// Large enough that one left behind by a thread alive at the unload shows
// far beyond the heap's noise.
thread_local char t_scratch[64 * 1024];
// Never destroyed: its record goes with the layer's heap.
pthread_rwlock_t g_neverDestroyed = PTHREAD_RWLOCK_INITIALIZER;
std::shared_mutex g_shared;
std::recursive_mutex g_recursive;

} // namespace

// Uses the layer on the calling thread and on threads of its own; returns
// the layer's records then (more than none). The calling thread sets only
// thread-locals without destructors, as the editor's code does: one with a
// destructor would make the C++ runtime keep the library loaded until the
// thread's end, and let it go from inside that end.
extern "C" __declspec(dllexport) long UseThreads() {
    t_scratch[0] = 1;
    pthread_rwlock_rdlock(&g_neverDestroyed);
    pthread_rwlock_unlock(&g_neverDestroyed);
    std::mutex m;
    std::condition_variable c;
    int done = 0;
    std::vector<std::thread> started;
    for (int i = 0; i < 4; ++i)
        started.emplace_back([&] {
            t_name = "each thread's own, long enough to be on the heap";
            t_scratch[0] = 1;
            std::shared_lock read(g_shared);
            std::lock_guard outer(g_recursive);
            std::lock_guard inner(g_recursive);
            std::lock_guard lock(m);
            ++done;
            c.notify_all();
        });
    {
        std::unique_lock lock(m);
        c.wait(lock, [&] { return done == 4; });
    }
    for (std::thread& t : started)
        t.join();
    // One detached, its end waited for on a handle of its own (the
    // library's code must not run after the unload).
    std::thread detached([] { t_name = "detached, long enough to be on the heap"; });
    HANDLE end = nullptr;
    DuplicateHandle(GetCurrentProcess(), pthread_gethandle(detached.native_handle()),
                    GetCurrentProcess(), &end, SYNCHRONIZE, FALSE, 0);
    detached.detach();
    WaitForSingleObject(end, INFINITE);
    CloseHandle(end);
    return threads::Counts().records + t_scratch[0] - 1;
}

extern "C" BOOL WINAPI LayerLibraryEntry(HANDLE module, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_ATTACH && !threads::TakeSlot())
        return FALSE;
    const BOOL ok = DllMainCRTStartup(module, reason, reserved);
    if (reason == DLL_PROCESS_DETACH && reserved == nullptr) {
#if defined(__GLIBCXX__)
        __gnu_cxx::__freeres(); // the C++ runtime's pool for exceptions
#endif
        threads::EndAtUnload();
    }
    return ok;
}
