// The engine's own (included by HeapCount.h, so a host sees it too). What
// the engine's busy paths read of the calling thread: its box pool, its
// innermost heap counter, its memory budget and the boxes it is releasing.
// Every value made reads some of them, and every allocation the counter.
//
// Where thread-locals are the system's own (Linux) each is a plain
// thread-local: a read is one load. MinGW emulates C++ thread-locals, a
// call of some 14 ns under Wine for each read, so on Windows they are
// fields of one block per thread, reached through one slot of the system's
// own thread-local storage (TlsAlloc) read straight from the thread's
// information block. The block is made when one of its fields is first set
// on the thread and given back once all of them are clear again (a run's
// end on a thread without a pool, release_thread_pool() on one with), so
// that a thread leaves nothing behind that a destructor would have to free.
// Windows has no destructor of a thread's own for a thread the engine did
// not make: the block and its pool are given back when such a thread ends
// (the thread-end callback of the module's TLS directory), and those of
// threads still alive at the library's unload there (free_thread_states).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define CHAI_HEAP_SANITIZER_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define CHAI_HEAP_SANITIZER_HOOKS 1
#endif
#endif
#ifndef CHAI_HEAP_SANITIZER_HOOKS
#define CHAI_HEAP_SANITIZER_HOOKS 0
#endif

// The sanitizers' hooks read the thread's counter inside the allocator: it
// lies where reading it never allocates, in a library loaded at run time too.
#if CHAI_HEAP_SANITIZER_HOOKS
#define CHAI_HEAP_TLS_MODEL [[gnu::tls_model("initial-exec")]]
#else
#define CHAI_HEAP_TLS_MODEL
#endif

namespace chai {

struct HeapCounter;
struct MemoryBudget;

namespace detail {

struct PoolCount;
// Boxes whose release waits for the outermost one (Box::release).
using ReleaseList = std::vector<std::shared_ptr<void>>;

#if defined(_WIN32)

struct ThreadState {
    // The thread's box pool; null before its first block and once it is
    // given back.
    PoolCount* pool = nullptr;
    // The thread's innermost heap counter; null: nothing counted.
    HeapCounter* heap = nullptr;
    // The thread's memory budget (MemoryScope); null outside a run.
    MemoryBudget* budget = nullptr;
    // The outermost release's list, and how deep releases nest; null and 0
    // outside any release.
    ReleaseList* release_later = nullptr;
    int release_depth = 0;
    // The blocks of all threads, listed (never read on the busy paths) so
    // that the library's unload can give back those of threads still
    // alive: threads the engine did not make may outlive it.
    ThreadState* older = nullptr;
    ThreadState* newer = nullptr;
};

inline constexpr std::uint32_t kNoStateSlot = 0xFFFFFFFFu;
// The slot, taken once for the process (each copy of the engine, a module's
// included, takes its own) when a block is first made, or as a library that
// holds the engine loads (chai::take_at_load, Unload.h).
extern std::atomic<std::uint32_t> g_state_slot;
ThreadState* thread_state_slow() noexcept;
// The calling thread's block; null: none, every field clear.
inline ThreadState* thread_state() noexcept {
    const std::uint32_t slot = g_state_slot.load(std::memory_order_relaxed);
    if (slot < 64) [[likely]] {
        // The thread's information block (TEB) addresses itself at 0x30;
        // its first 64 slots start at 0x1480. A slot past those is read
        // through the system's call.
        const char* teb;
        asm("movq %%gs:0x30, %0" : "=r"(teb));
        return *reinterpret_cast<ThreadState* const*>(teb + 0x1480 + 8 * std::size_t{slot});
    }
    return thread_state_slow();
}
// Takes the process's slot of the blocks if it is not taken yet; false when
// the process has none left.
bool take_state_slot() noexcept;
// The calling thread's block, made if it has none (its fields clear); null
// when none can be made (no slot or no memory left).
ThreadState* own_thread_state() noexcept;
// Gives s, the calling thread's block, back when all its fields are clear.
void drop_thread_state_if_clear(ThreadState& s) noexcept;
// Gives back every thread's block and box pool, and the slot: for the
// library's unload, once nothing of the engine runs on any thread (a
// thread's end gives back its own). A block made later takes a slot again.
void free_thread_states() noexcept;
// For the engine's checks: the blocks of all threads, listed.
std::size_t thread_states_listed() noexcept;

inline PoolCount* thread_pool() noexcept {
    const ThreadState* s = thread_state();
    return s ? s->pool : nullptr;
}
inline HeapCounter* thread_heap() noexcept {
    const ThreadState* s = thread_state();
    return s ? s->heap : nullptr;
}
inline MemoryBudget* thread_budget() noexcept {
    const ThreadState* s = thread_state();
    return s ? s->budget : nullptr;
}
// False when p could not be kept (no block to be had).
bool set_thread_pool(PoolCount* p) noexcept;
void store_thread_heap(HeapCounter* c) noexcept;
void set_thread_budget(MemoryBudget* b) noexcept;

#else

extern constinit thread_local PoolCount* t_pool;
CHAI_HEAP_TLS_MODEL extern constinit thread_local HeapCounter* t_heap;
extern constinit thread_local MemoryBudget* t_budget;

// The calling thread's box pool; null before its first block and once it
// is given back (release_thread_pool).
inline PoolCount* thread_pool() noexcept {
    return t_pool;
}
// The calling thread's innermost heap counter; null: nothing counted.
inline HeapCounter* thread_heap() noexcept {
    return t_heap;
}
// The calling thread's memory budget (MemoryScope); null outside a run.
inline MemoryBudget* thread_budget() noexcept {
    return t_budget;
}
inline bool set_thread_pool(PoolCount* p) noexcept {
    t_pool = p;
    return true;
}
// Sets the thread's counter as it is (set_thread_heap, HeapCount.h, counts
// the pool's pending blocks first).
inline void store_thread_heap(HeapCounter* c) noexcept {
    t_heap = c;
}
inline void set_thread_budget(MemoryBudget* b) noexcept {
    t_budget = b;
}

#endif

} // namespace detail
} // namespace chai
