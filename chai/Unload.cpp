#include "chai/Unload.h"

#include "chai/FileCache.h"
#include "chai/ThreadState.h"

#include <atomic>

#if defined(_WIN32) && defined(__GLIBCXX__)
// The C++ runtime's own (libstdc++): frees what it holds for the program's
// whole life, its emergency pool for exceptions among them.
namespace __gnu_cxx {
void __freeres() noexcept;
}
#endif

namespace chai {

namespace {

std::atomic<bool> g_unloading{false};

// Made before the engine's other static objects, so destroyed after them.
struct LastAtUnload {
    ~LastAtUnload() {
        if (!g_unloading.load(std::memory_order_acquire))
            return;
        FileCache::end_process();
#if defined(_WIN32)
        detail::free_thread_states();
#if defined(__GLIBCXX__)
        // A library linked with its own copy of the C++ runtime (as the
        // Windows one is) would leave that copy's pool for exceptions, some
        // 70 KB, at each unload: nothing throws after this.
        __gnu_cxx::__freeres();
#endif
#endif
    }
};
[[gnu::init_priority(101)]] LastAtUnload g_last_at_unload;

} // namespace

bool take_at_load() noexcept {
#if defined(_WIN32)
    return detail::take_state_slot();
#else
    return true;
#endif
}

void free_at_unload() noexcept {
    g_unloading.store(true, std::memory_order_release);
}

} // namespace chai
