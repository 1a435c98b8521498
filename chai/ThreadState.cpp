// The calling thread's block of what the busy paths read, on Windows
// (ThreadState.h); elsewhere plain thread-locals, defined beside their
// users.
#include "chai/ThreadState.h"

#if defined(_WIN32)

#include <cstdlib>
#include <mutex>
#include <new>

// As <windows.h> declares them (not included here: this file is compiled
// in a batch with others).
extern "C" {
__declspec(dllimport) unsigned long __stdcall TlsAlloc(void);
__declspec(dllimport) void* __stdcall TlsGetValue(unsigned long index);
__declspec(dllimport) int __stdcall TlsSetValue(unsigned long index, void* value);
}

namespace chai::detail {

std::atomic<std::uint32_t> g_state_slot{kNoStateSlot};

ThreadState* thread_state_slow() noexcept {
    const std::uint32_t slot = g_state_slot.load(std::memory_order_relaxed);
    return slot == kNoStateSlot ? nullptr : static_cast<ThreadState*>(TlsGetValue(slot));
}

ThreadState& own_thread_state() noexcept {
    if (ThreadState* s = thread_state())
        return *s;
    std::uint32_t slot = g_state_slot.load(std::memory_order_acquire);
    if (slot == kNoStateSlot) {
        // The first block of the process takes the slot, once for all
        // threads.
        static std::once_flag taken;
        std::call_once(taken, [] {
            const unsigned long index = TlsAlloc();
            if (index != 0xFFFFFFFFul)
                g_state_slot.store(static_cast<std::uint32_t>(index), std::memory_order_release);
        });
        slot = g_state_slot.load(std::memory_order_acquire);
        if (slot == kNoStateSlot)
            std::abort(); // no slot left in the process: nothing can run
    }
    // From malloc, not operator new: the block is the thread's, never a
    // run's, and operator new reads the block to count.
    void* raw = std::malloc(sizeof(ThreadState));
    if (!raw)
        std::abort();
    auto* s = ::new (raw) ThreadState;
    TlsSetValue(slot, s);
    return *s;
}

void drop_thread_state_if_clear(ThreadState& s) noexcept {
    if (s.pool || s.heap || s.budget || s.release_later || s.release_depth != 0)
        return;
    TlsSetValue(g_state_slot.load(std::memory_order_relaxed), nullptr);
    std::free(&s);
}

namespace {
// Sets one field of the thread's block, making the block for a value and
// giving it back once the last field is cleared.
template <class T> void set_field(T* ThreadState::*field, T* value) noexcept {
    ThreadState* s = thread_state();
    if (!s) {
        if (!value)
            return;
        s = &own_thread_state();
    }
    s->*field = value;
    if (!value)
        drop_thread_state_if_clear(*s);
}
} // namespace

void set_thread_pool(PoolCount* p) noexcept {
    set_field(&ThreadState::pool, p);
}

void store_thread_heap(HeapCounter* c) noexcept {
    set_field(&ThreadState::heap, c);
}

void set_thread_budget(MemoryBudget* b) noexcept {
    set_field(&ThreadState::budget, b);
}

} // namespace chai::detail

#endif
