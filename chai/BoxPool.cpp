#include "chai/BoxPool.h"

#include "chai/HeapCount.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>

// Blocks are cut from arenas of about a megabyte, in 64 KB windows aligned
// to their size, each window's first bytes naming its arena: so a block's
// arena is found from its address. An arena counts its blocks still out and
// goes back to the allocator when the last one comes back. A thread cuts
// blocks from one arena at a time (its open arena) and keeps a bounded list
// of freed blocks, from any arena, to hand out first.
//
// The count of an open arena starts at a large bias, so that cutting a block
// writes no shared memory: the thread counts the blocks it cut, and when it
// moves on to a new arena it takes the bias off less that count. Until then
// the count cannot reach zero, whichever threads give blocks back.
//
// Free blocks are handed out newest first, and kept in two generations of at
// most half the bound each: when the young one is full, the old one goes
// back to its arenas. So a large container freed leaves only its last
// blocks in the lists, and the rest of its arenas go back.

namespace chai {

namespace {

constexpr std::size_t kWindowBytes = std::size_t{64} << 10;
// The window's head takes its first cache line; its blocks fill the rest.
constexpr std::size_t kWindowHead = 64;
constexpr std::uint32_t kWindowBlocks = (kWindowBytes - kWindowHead) / kBoxBlock;
constexpr std::uint32_t kArenaWindows = 16;
constexpr std::uint32_t kOpenBias = std::uint32_t{1} << 30;
static_assert(std::uint64_t{kWindowBlocks} * kArenaWindows < kOpenBias);
static_assert(kBoxBlock % alignof(std::max_align_t) == 0 &&
              kWindowHead % alignof(std::max_align_t) == 0);

// Free blocks kept per thread at most (96 KB): enough for the temporaries
// of running code; the blocks of a large container freed go back to their
// arenas, and so, once an arena's are all back, to the allocator.
constexpr std::uint32_t kMaxFree = 1024;

struct Arena {
    std::atomic<std::uint32_t> out{kOpenBias}; // blocks not given back, plus the bias while open
    std::uint32_t windows = 0;
    void* memory = nullptr;
    char* first = nullptr; // the first window
};

// Empty arenas kept for reuse, so that a script that fills and frees large
// containers over and over does not take fresh memory from the system each
// time.
constexpr std::size_t kSpareArenas = 8;
std::mutex g_spare_lock;
Arena* g_spare[kSpareArenas];
std::size_t g_spare_count = 0;

struct WindowHead {
    Arena* arena;
};
static_assert(sizeof(WindowHead) <= kWindowHead);

// Arenas in use (open, or with blocks out), not counting the spares.
std::atomic<std::size_t> g_arenas{0};

Arena* new_arena(std::uint32_t windows) {
    if (windows == kArenaWindows) {
        std::lock_guard<std::mutex> lock(g_spare_lock);
        if (g_spare_count > 0) {
            Arena* a = g_spare[--g_spare_count];
            a->out.store(kOpenBias, std::memory_order_relaxed);
            g_arenas.fetch_add(1, std::memory_order_relaxed);
            return a;
        }
    }
    // The thread's counters count blocks, not arenas: an arena is nobody's
    // until its blocks are handed out (the process's watch sees it).
    HeapPause uncounted;
    auto arena = std::make_unique<Arena>();
    // Room for the windows wherever the alignment falls.
    arena->windows = windows;
    arena->memory = ::operator new(windows* kWindowBytes + kWindowBytes - 1);
    const auto at = reinterpret_cast<std::uintptr_t>(arena->memory);
    arena->first =
        static_cast<char*>(arena->memory) + ((kWindowBytes - at % kWindowBytes) % kWindowBytes);
    g_arenas.fetch_add(1, std::memory_order_relaxed);
    return arena.release();
}

void free_arena(Arena* a) noexcept {
    g_arenas.fetch_sub(1, std::memory_order_relaxed);
    if (a->windows == kArenaWindows) {
        std::lock_guard<std::mutex> lock(g_spare_lock);
        if (g_spare_count < kSpareArenas) {
            g_spare[g_spare_count++] = a;
            return;
        }
    }
    HeapPause uncounted;
    ::operator delete(a->memory);
    delete a;
}

Arena* arena_of(void* block) noexcept {
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    return reinterpret_cast<WindowHead*>(at - at % kWindowBytes)->arena;
}

// Takes n off an arena's count; the last to do so frees it.
void settle(Arena* a, std::uint32_t n) noexcept {
    if (a->out.fetch_sub(n, std::memory_order_acq_rel) == n)
        free_arena(a);
}

// The block at position i of an arena's windows; the first block of a
// window names the arena in the window's head.
void* block_at(Arena* a, std::uint32_t i) noexcept {
    char* window = a->first + (i / kWindowBlocks) * kWindowBytes;
    const std::uint32_t j = i % kWindowBlocks;
    if (j == 0)
        reinterpret_cast<WindowHead*>(window)->arena = a;
    return window + kWindowHead + kBoxBlock * j;
}

struct FreeBlock {
    FreeBlock* next;
};

// A list of free blocks, newest first.
struct FreeList {
    FreeBlock* head = nullptr;
    std::uint32_t count = 0;

    void* pop() noexcept {
        FreeBlock* b = head;
        head = b->next;
        --count;
        return b;
    }
    void push(void* p) noexcept {
        auto* b = static_cast<FreeBlock*>(p);
        b->next = head;
        head = b;
        ++count;
    }
    // Gives every block back to its arena, blocks of one arena in a row
    // (as a container's mostly are) with one count change.
    void settle_all() noexcept {
        Arena* run = nullptr;
        std::uint32_t n = 0;
        for (; head; head = head->next) {
            Arena* a = arena_of(head);
            if (a != run) {
                if (run)
                    settle(run, n);
                run = a;
                n = 0;
            }
            ++n;
        }
        if (run)
            settle(run, n);
        count = 0;
    }
};

struct Pool {
    // Free blocks in two generations: new ones join `young`; when it is
    // full, the old generation goes back to its arenas and the young one
    // takes its place.
    FreeList young;
    FreeList old;
    Arena* open = nullptr;
    std::uint32_t cut = 0; // blocks cut from the open arena

    void* take() {
        if (young.head)
            return young.pop();
        if (old.head)
            return old.pop();
        return cut_block();
    }
    void give(void* p) noexcept {
        if (young.count == kMaxFree / 2)
            return roll_and_give(p);
        young.push(p);
    }
    // Kept out of line, so that giving a block back stays a few
    // instructions.
    [[gnu::noinline]] void roll_and_give(void* p) noexcept {
        old.settle_all();
        old = young;
        young = FreeList{};
        young.push(p);
    }
    void* cut_block() {
        if (!open || cut == kWindowBlocks * kArenaWindows) [[unlikely]]
            open_next();
        return block_at(open, cut++);
    }
    // Kept out of line, so that cutting a block stays a few instructions.
    [[gnu::noinline]] void open_next() {
        Arena* next = new_arena(kArenaWindows);
        close_open();
        open = next;
    }
    void close_open() noexcept {
        if (open)
            settle(open, kOpenBias - cut);
        open = nullptr;
        cut = 0;
    }
    // Everything back to its arenas.
    void empty() noexcept {
        young.settle_all();
        old.settle_all();
        close_open();
    }
};

// The thread's pool, made at its first block. Only plain pointers and flags
// are thread-local here: with emulated thread-locals (MinGW) a thread-local
// object's destructor may run after its storage is gone, so the pool is
// given back by release_thread_pool(), at the end of the thread's own work.
constinit thread_local Pool* t_pool = nullptr;
// Set once the thread's pool is given back: blocks freed later (by
// destructors of thread-local or static objects) go straight back to their
// arenas, and blocks taken later each get an arena of one window.
constinit thread_local bool t_pool_gone = false;

#if !defined(_WIN32)
// Where thread-locals are the system's own, their destructors run while the
// thread's storage is still there: a thread that never calls
// release_thread_pool() gives its pool back when it ends.
struct PoolAtExit {
    ~PoolAtExit() { release_thread_pool(); }
};
thread_local PoolAtExit t_pool_at_exit;
#endif

[[gnu::noinline]] Pool* make_pool() {
    // The pool is the thread's, not the run's that first takes a block: it
    // goes when the thread does, outside any run.
    HeapPause uncounted;
    auto* pool = new Pool;
#if !defined(_WIN32)
    // Touched once, so that its destructor is registered.
    (void)&t_pool_at_exit;
#endif
    t_pool = pool;
    return pool;
}

} // namespace

// Sanitizer builds keep every block apart, so that a use after free is seen.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Handing out and taking back a block keep their common paths (the thread's
// free blocks, cutting from its open arena) free of calls, so that they
// need few registers saved: everything else is out of line. A block is
// counted once it is handed out (taking it may throw) or taken back.
namespace {

// A block when the thread has no pool: the first of its pool, or once its
// pool is gone a block of its own.
[[gnu::noinline]] void* take_uncommon() {
    void* p;
    if (t_pool_gone) {
        // One block, its arena closed at once: it goes when the block does.
        Arena* a = new_arena(1);
        a->out.fetch_sub(kOpenBias - 1, std::memory_order_relaxed);
        p = block_at(a, 0);
    } else {
        p = make_pool()->take();
    }
    if (detail::pool_block_pending(static_cast<std::int64_t>(kBoxBlock)))
        detail::settle_pool_blocks_now();
    return p;
}

[[gnu::noinline]] void* count_now(void* p) noexcept {
    detail::settle_pool_blocks_now();
    return p;
}

// A block back when the thread's newest free blocks are as many as it keeps,
// or its pool is gone.
[[gnu::noinline]] void give_uncommon(void* p) noexcept {
    if (Pool* pool = t_pool)
        pool->give(p);
    else
        settle(arena_of(p), 1);
    if (detail::pool_block_pending(-static_cast<std::int64_t>(kBoxBlock)))
        detail::settle_pool_blocks_now();
}

} // namespace

void* take_box_block() {
    if constexpr (!kPooled)
        return ::operator new(kBoxBlock);
    Pool* pool = t_pool;
    if (!pool) [[unlikely]]
        return take_uncommon();
    void* p = pool->take();
    if (detail::pool_block_pending(static_cast<std::int64_t>(kBoxBlock))) [[unlikely]]
        return count_now(p);
    return p;
}

void give_box_block(void* p) noexcept {
    if constexpr (!kPooled) {
        ::operator delete(p);
        return;
    }
    Pool* pool = t_pool;
    if (!pool || pool->young.count == kMaxFree / 2) [[unlikely]]
        return give_uncommon(p);
    pool->young.push(p);
    // Counted as given back by the thread that gives it, as a freed block of
    // the allocator is.
    if (detail::pool_block_pending(-static_cast<std::int64_t>(kBoxBlock))) [[unlikely]]
        detail::settle_pool_blocks_now();
}

void release_thread_pool() noexcept {
    detail::settle_pool_blocks();
    t_pool_gone = true;
    Pool* pool = t_pool;
    if (!pool)
        return;
    t_pool = nullptr;
    HeapPause uncounted;
    pool->empty();
    delete pool;
}

std::size_t box_arenas_held() noexcept {
    return g_arenas.load(std::memory_order_relaxed);
}

std::size_t box_arenas_spare() noexcept {
    std::lock_guard<std::mutex> lock(g_spare_lock);
    return g_spare_count;
}

bool box_blocks_pooled() noexcept {
    return kPooled;
}

} // namespace chai
