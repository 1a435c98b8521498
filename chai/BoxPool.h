// The engine's own: included only inside chai/ and by the engine's own checks.
// Storage for boxes. Every value a script makes takes one small block (the
// box and its reference count). Blocks are cut side by side from arenas of
// about a megabyte, and a thread keeps the blocks it frees and hands them
// out again, so that numbers and other short-lived results, and the values
// of a large container, cost no trip to the general allocator each. Blocks
// given back to an arena are handed out again once it is half empty, so
// that a few values kept do not hold an arena each.
#pragma once

#include <cstddef>
#include <memory>

namespace chai {

// The size of a pooled block; larger requests go to operator new.
constexpr std::size_t kBoxBlock = 96;

// A block of kBoxBlock bytes, from this thread's free blocks when it has any.
void* take_box_block();
// Gives a block back: it joins this thread's free blocks (up to a bound) or
// goes back to its arena; an arena goes back to the allocator once all of
// its blocks are back (a few empty ones are kept for reuse, eight at most,
// until the library is unloaded).
// Any thread may give back a block any thread took.
void give_box_block(void* p) noexcept;
// Gives the calling thread's free blocks and open arena back, for good:
// blocks it takes or gives back later go straight to and from arenas of
// their own. A thread that makes values calls it at the end of its work (an
// async task's thread does); where thread-locals are the system's own, a
// thread's end does it too. Without it a thread's pool (up to an arena and
// its free blocks) stays for the process's life.
void release_thread_pool() noexcept;
// Gives the calling thread's free blocks and open arena back for now: its
// next block makes it a pool again (a pooled thread that waits for work).
void give_back_thread_pool() noexcept;

namespace detail {
struct PoolCount;
// Gives back the pool p of a thread that no longer uses it (at the thread's
// end, or at the library's unload), on any thread; its blocks go back to
// their arenas. Counted on no heap counter of the calling thread: it has
// none then.
void free_box_pool(PoolCount* p) noexcept;
} // namespace detail

// For the engine's checks: arenas in use, open or with blocks out (all
// threads), and whether blocks are pooled at all (not in sanitizer builds).
std::size_t box_arenas_held() noexcept;
// Empty arenas kept for reuse (not counted above).
std::size_t box_arenas_spare() noexcept;
// The blocks one arena holds.
std::size_t box_arena_blocks() noexcept;
// Arenas in use that are half empty or less, to be handed out from again.
std::size_t box_arenas_to_reopen() noexcept;
// Whether the calling thread has a pool now (not yet given back).
bool thread_has_box_pool() noexcept;
bool box_blocks_pooled() noexcept;

template <class T> struct BoxAllocator {
    using value_type = T;
    BoxAllocator() = default;
    template <class U> BoxAllocator(const BoxAllocator<U>&) {}

    T* allocate(std::size_t n) {
        if constexpr (sizeof(T) <= kBoxBlock && alignof(T) <= alignof(std::max_align_t))
            if (n == 1)
                return static_cast<T*>(take_box_block());
        return std::allocator<T>{}.allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if constexpr (sizeof(T) <= kBoxBlock && alignof(T) <= alignof(std::max_align_t))
            if (n == 1) {
                give_box_block(p);
                return;
            }
        std::allocator<T>{}.deallocate(p, n);
    }
    template <class U> bool operator==(const BoxAllocator<U>&) const { return true; }
};

} // namespace chai
