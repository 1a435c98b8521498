// The calling thread's block of what the busy paths read, on Windows
// (ThreadState.h); elsewhere plain thread-locals, defined beside their
// users.
#include "chai/ThreadState.h"

#if defined(_WIN32)

#include "chai/BoxPool.h"

#include <cstdlib>
#include <mutex>
#include <new>

// As <windows.h> declares them (not included here: this file is compiled
// in a batch with others).
extern "C" {
__declspec(dllimport) unsigned long __stdcall TlsAlloc(void);
__declspec(dllimport) int __stdcall TlsFree(unsigned long index);
__declspec(dllimport) void* __stdcall TlsGetValue(unsigned long index);
__declspec(dllimport) int __stdcall TlsSetValue(unsigned long index, void* value);
}

namespace chai::detail {

std::atomic<std::uint32_t> g_state_slot{kNoStateSlot};

namespace {
// Guards the slot's taking and giving back and the list of blocks.
std::mutex g_blocks_lock;
ThreadState* g_newest = nullptr;

// With g_blocks_lock held.
void unlink(ThreadState& s) noexcept {
    (s.newer ? s.newer->older : g_newest) = s.older;
    if (s.older)
        s.older->newer = s.newer;
    s.older = s.newer = nullptr;
}

// Takes the calling thread's block off the thread and off the list, for the
// caller to free; null when the thread has none (or the unload took it, to
// free it itself).
ThreadState* take_own_state() noexcept {
    // Only the thread itself and the unload change what the slot holds for
    // it: one without a block (most threads, at their end) takes no lock.
    if (!thread_state())
        return nullptr;
    std::lock_guard lock(g_blocks_lock);
    ThreadState* s = thread_state();
    if (!s)
        return nullptr;
    TlsSetValue(g_state_slot.load(std::memory_order_relaxed), nullptr);
    unlink(*s);
    return s;
}
} // namespace

ThreadState* thread_state_slow() noexcept {
    const std::uint32_t slot = g_state_slot.load(std::memory_order_relaxed);
    return slot == kNoStateSlot ? nullptr : static_cast<ThreadState*>(TlsGetValue(slot));
}

bool take_state_slot() noexcept {
    std::lock_guard lock(g_blocks_lock);
    if (g_state_slot.load(std::memory_order_relaxed) != kNoStateSlot)
        return true;
    const unsigned long index = TlsAlloc();
    if (index == 0xFFFFFFFFul)
        return false; // no slot left in the process
    g_state_slot.store(static_cast<std::uint32_t>(index), std::memory_order_release);
    return true;
}

ThreadState* own_thread_state() noexcept {
    if (ThreadState* s = thread_state())
        return s;
    // The first block of the process (or of the engine since the unload
    // gave the slot back) takes the slot, for all threads; a library takes
    // it as it loads (take_state_slot), and refuses to load without it.
    if (!take_state_slot())
        return nullptr;
    // From malloc, not operator new: the block is the thread's, never a
    // run's, and operator new reads the block to count.
    void* raw = std::malloc(sizeof(ThreadState));
    if (!raw)
        return nullptr;
    auto* s = ::new (raw) ThreadState;
    std::uint32_t slot;
    {
        std::lock_guard lock(g_blocks_lock);
        slot = g_state_slot.load(std::memory_order_relaxed);
        s->older = g_newest;
        if (g_newest)
            g_newest->newer = s;
        g_newest = s;
    }
    TlsSetValue(slot, s);
    return s;
}

void drop_thread_state_if_clear(ThreadState& s) noexcept {
    if (s.pool || s.heap || s.budget || s.release_later || s.release_depth != 0)
        return;
    if (take_own_state() == &s)
        std::free(&s);
}

void free_thread_states() noexcept {
    // The blocks are taken off the list and the slot given back first, with
    // the lock held, and freed after: the pools' freeing (arenas given back
    // uncounted, HeapPause) and a thread ending meanwhile then find no
    // block, the caller's included, rather than one freed under them.
    ThreadState* blocks;
    {
        std::lock_guard lock(g_blocks_lock);
        blocks = g_newest;
        g_newest = nullptr;
        // Freeing the slot clears it on every thread.
        const std::uint32_t slot = g_state_slot.exchange(kNoStateSlot, std::memory_order_acq_rel);
        if (slot != kNoStateSlot)
            TlsFree(slot);
    }
    while (ThreadState* s = blocks) {
        blocks = s->older;
        PoolCount* pool = s->pool;
        std::free(s);
        if (pool)
            free_box_pool(pool);
    }
}

std::size_t thread_states_listed() noexcept {
    std::lock_guard lock(g_blocks_lock);
    std::size_t n = 0;
    for (const ThreadState* s = g_newest; s; s = s->older)
        ++n;
    return n;
}

namespace {
// Sets one field of the thread's block, making the block for a value and
// giving it back once the last field is cleared.
// False when there is no block to be had (no slot, no memory): the
// thread's runs then go uncounted, its boxes unpooled.
template <class T> bool set_field(T* ThreadState::*field, T* value) noexcept {
    ThreadState* s = thread_state();
    if (!s) {
        if (!value)
            return true;
        s = own_thread_state();
        if (!s)
            return false;
    }
    s->*field = value;
    if (!value)
        drop_thread_state_if_clear(*s);
    return true;
}

// A thread's end, for any thread: one the engine did not make gives back
// its pool and its block here. Called with the loader's lock held; reads no
// C++ thread-local (MinGW's may be gone by now).
void __stdcall on_thread_event(void*, unsigned long reason, void*) {
    constexpr unsigned long kThreadDetach = 3;
    if (reason != kThreadDetach)
        return;
    // The block goes first, whatever it holds: the pool's freeing may give
    // arenas back uncounted (HeapPause), which sets and clears the thread's
    // counter, and so would free a block still held here.
    ThreadState* s = take_own_state();
    if (!s)
        return;
    PoolCount* pool = s->pool;
    std::free(s);
    if (pool)
        free_box_pool(pool);
}
} // namespace

bool set_thread_pool(PoolCount* p) noexcept {
    return set_field(&ThreadState::pool, p);
}

void store_thread_heap(HeapCounter* c) noexcept {
    set_field(&ThreadState::heap, c);
}

void set_thread_budget(MemoryBudget* b) noexcept {
    set_field(&ThreadState::budget, b);
}

} // namespace chai::detail

// The module's TLS directory calls this for every thread's start and end
// (the C runtime's own callbacks sit in the same section, .CRT$XLA to
// .CRT$XLZ, in the order of their names).
extern "C" {
[[gnu::section(".CRT$XLK"), gnu::used]] void(__stdcall* const kestrin_chai_thread_event)(
    void*, unsigned long, void*) = chai::detail::on_thread_event;
}

#endif
