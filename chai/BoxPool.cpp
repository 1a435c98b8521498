#include "chai/BoxPool.h"

#include "chai/HeapCount.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <new>

// Blocks are cut from arenas of about a megabyte, in 64 KB windows aligned
// to their size, each window's first bytes naming its arena: so a block's
// arena is found from its address. An arena counts its blocks still out and
// goes back to the allocator when the last one comes back. A thread hands
// out blocks of one arena at a time (its open arena) and keeps a bounded
// list of freed blocks, from any arena, to hand out first.
//
// The count of an open arena starts at a large bias, so that handing out a
// block writes no shared memory: the thread counts the blocks it handed
// out, and when it moves on to another arena it takes the bias off less
// that count. Until then the count cannot reach zero, whichever threads
// give blocks back.
//
// A block given back to its arena joins the arena's own list (any thread
// pushes, the thread that has it open takes the whole list at once). An
// arena closed with at most half of its blocks out is put on the list of
// arenas to reopen, which a thread takes before a fresh one: so blocks
// freed in an arena are handed out again, and values kept here and there
// (the results of short-lived threads, an element of each container a
// script builds) hold no more than about twice their size, not an arena
// each.
//
// Free blocks are handed out newest first, and kept in two generations of at
// most half the bound each: when the young one is full, the old one goes
// back to its arenas. So a large container freed leaves only its last
// blocks in the lists, and the rest goes back to its arenas.

namespace chai {

namespace {

constexpr std::size_t kWindowBytes = std::size_t{64} << 10;
// The window's head takes its first cache line; its blocks fill the rest.
constexpr std::size_t kWindowHead = 64;
constexpr std::uint32_t kWindowBlocks = (kWindowBytes - kWindowHead) / kBoxBlock;
constexpr std::uint32_t kArenaWindows = 16;
constexpr std::uint32_t kArenaBlocks = kWindowBlocks * kArenaWindows;
// A closed arena with fewer blocks out than this is reopened before a
// fresh one is taken.
constexpr std::uint32_t kReopenBelow = kArenaBlocks / 2;
constexpr std::uint32_t kOpenBias = std::uint32_t{1} << 30;
static_assert(std::uint64_t{kArenaBlocks} < kOpenBias);
static_assert(kBoxBlock % alignof(std::max_align_t) == 0 &&
              kWindowHead % alignof(std::max_align_t) == 0);

// Free blocks kept per thread at most (96 KB): enough for the temporaries
// of running code; the blocks of a large container freed go back to their
// arenas, and so, once an arena's are all back, to the allocator.
constexpr std::uint32_t kMaxFree = 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct Arena {
    std::atomic<std::uint32_t> out{kOpenBias}; // blocks not given back, plus the bias while open
    // Blocks given back, to be handed out again by the thread that opens it.
    std::atomic<FreeBlock*> freed{nullptr};
    std::uint32_t windows = 0;
    // Blocks never handed out start here (written by the thread that has
    // the arena open, read by the next under g_lock).
    std::uint32_t fresh = 0;
    void* memory = nullptr;
    char* first = nullptr; // the first window
    // On the list to reopen (under g_lock).
    bool listed = false;
    Arena* prev = nullptr;
    Arena* next = nullptr;
};

// Guards the spare arenas and the list to reopen.
std::mutex g_lock;
// Empty arenas kept for reuse, so that a script that fills and frees large
// containers over and over does not take fresh memory from the system each
// time. Freed when the library is unloaded (or the process ends).
constexpr std::size_t kSpareArenas = 8;
Arena* g_spare[kSpareArenas];
std::size_t g_spare_count = 0;
bool g_unloading = false;
// Closed arenas with room, newest first.
Arena* g_reopen = nullptr;

struct WindowHead {
    Arena* arena;
};
static_assert(sizeof(WindowHead) <= kWindowHead);

// Arenas in use (open, or with blocks out), not counting the spares.
std::atomic<std::size_t> g_arenas{0};

void unlink(Arena* a) noexcept {
    (a->prev ? a->prev->next : g_reopen) = a->next;
    if (a->next)
        a->next->prev = a->prev;
    a->prev = a->next = nullptr;
    a->listed = false;
}

void delete_arena(Arena* a) noexcept {
    HeapPause uncounted;
    ::operator delete(a->memory);
    delete a;
}

// An empty arena made or kept spare, open for the caller.
Arena* new_arena(std::uint32_t windows) {
    if (windows == kArenaWindows) {
        std::lock_guard<std::mutex> lock(g_lock);
        if (g_spare_count > 0) {
            Arena* a = g_spare[--g_spare_count];
            a->out.store(kOpenBias, std::memory_order_relaxed);
            a->freed.store(nullptr, std::memory_order_relaxed);
            a->fresh = 0;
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

// A closed arena with room, opened for the caller; null when there is none.
Arena* reopen_arena() noexcept {
    std::lock_guard<std::mutex> lock(g_lock);
    while (Arena* a = g_reopen) {
        unlink(a);
        // Its last block may be on its way back: the thread that gave it
        // frees it once it has the lock, and it is not touched here again.
        if (a->out.fetch_add(kOpenBias, std::memory_order_acq_rel) != 0)
            return a;
    }
    return nullptr;
}

void free_arena(Arena* a) noexcept {
    g_arenas.fetch_sub(1, std::memory_order_relaxed);
    {
        std::lock_guard<std::mutex> lock(g_lock);
        if (a->listed)
            unlink(a);
        if (a->windows == kArenaWindows && g_spare_count < kSpareArenas && !g_unloading) {
            g_spare[g_spare_count++] = a;
            return;
        }
    }
    delete_arena(a);
}

void list_to_reopen(Arena* a) noexcept {
    std::lock_guard<std::mutex> lock(g_lock);
    a->listed = true;
    a->next = g_reopen;
    if (g_reopen)
        g_reopen->prev = a;
    g_reopen = a;
}

// Takes n off an arena's count; the last to do so frees it. One that
// leaves a closed arena half empty or less puts it on the list to reopen,
// keeping one block back meanwhile so that the arena cannot go under it.
void settle(Arena* a, std::uint32_t n) noexcept {
    std::uint32_t out = a->out.load(std::memory_order_relaxed);
    for (;;) {
        const std::uint32_t left = out - n;
        if (left != 0 && left < kReopenBelow && out >= kReopenBelow &&
            a->windows == kArenaWindows) {
            if (!a->out.compare_exchange_weak(out, left + 1, std::memory_order_acq_rel))
                continue;
            list_to_reopen(a);
            if (a->out.fetch_sub(1, std::memory_order_acq_rel) == 1)
                free_arena(a);
            return;
        }
        if (a->out.compare_exchange_weak(out, left, std::memory_order_acq_rel)) {
            if (left == 0)
                free_arena(a);
            return;
        }
    }
}

// Gives back n blocks of one arena, linked from first to last.
void give_back(Arena* a, FreeBlock* first, FreeBlock* last, std::uint32_t n) noexcept {
    FreeBlock* head = a->freed.load(std::memory_order_relaxed);
    do
        last->next = head;
    while (!a->freed.compare_exchange_weak(head, first, std::memory_order_release,
                                           std::memory_order_relaxed));
    settle(a, n);
}

Arena* arena_of(void* block) noexcept {
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    return reinterpret_cast<WindowHead*>(at - at % kWindowBytes)->arena;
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
    // (as a container's mostly are) at once.
    void settle_all() noexcept {
        FreeBlock* b = head;
        while (b) {
            Arena* a = arena_of(b);
            FreeBlock* last = b;
            std::uint32_t n = 1;
            for (FreeBlock* x = b->next; x && arena_of(x) == a; x = x->next) {
                last = x;
                ++n;
            }
            FreeBlock* rest = last->next;
            give_back(a, b, last, n);
            b = rest;
        }
        head = nullptr;
        count = 0;
    }
};

// A thread's pool. Its count of blocks pending comes first (HeapCount.h).
struct Pool : detail::PoolCount {
    // Free blocks in two generations: new ones join `young`; when it is
    // full, the old generation goes back to its arenas and the young one
    // takes its place.
    FreeList young;
    FreeList old;
    Arena* open = nullptr;
    // Blocks of the open arena given back to it, taken to hand out.
    FreeBlock* reuse = nullptr;
    // The open arena's next block never handed out (none open: past them).
    std::uint32_t fresh = kArenaBlocks;
    // Blocks handed out of the open arena while open.
    std::uint32_t handed = 0;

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
        if (FreeBlock* b = reuse) {
            reuse = b->next;
            ++handed;
            return b;
        }
        if (fresh == kArenaBlocks) [[unlikely]]
            return refill();
        ++handed;
        return block_at(open, fresh++);
    }
    // Kept out of line, so that handing out a block stays a few
    // instructions: what was given back to the open arena meanwhile, or
    // another arena.
    [[gnu::noinline]] void* refill() {
        if (open)
            reuse = open->freed.exchange(nullptr, std::memory_order_acquire);
        if (!reuse) {
            Arena* next = reopen_arena();
            if (!next)
                next = new_arena(kArenaWindows);
            close_open();
            open = next;
            fresh = next->fresh;
            reuse = next->freed.exchange(nullptr, std::memory_order_acquire);
        }
        return cut_block();
    }
    void close_open() noexcept {
        if (Arena* a = open) {
            a->fresh = fresh;
            // Blocks taken from its list and not handed out go back to it.
            if (FreeBlock* b = reuse) {
                FreeBlock* last = b;
                while (last->next)
                    last = last->next;
                FreeBlock* head = a->freed.load(std::memory_order_relaxed);
                do
                    last->next = head;
                while (!a->freed.compare_exchange_weak(head, b, std::memory_order_release,
                                                       std::memory_order_relaxed));
            }
            settle(a, kOpenBias - handed);
        }
        open = nullptr;
        reuse = nullptr;
        fresh = kArenaBlocks;
        handed = 0;
    }
    // Everything back to its arenas.
    void empty() noexcept {
        young.settle_all();
        old.settle_all();
        close_open();
    }
};

Pool* pool_of(detail::PoolCount* p) noexcept {
    return static_cast<Pool*>(p);
}

// The thread's pool (detail::thread_pool()), made at its first block. Only
// plain pointers and flags are thread-local here: with emulated
// thread-locals (MinGW) a thread-local object's destructor may run after
// its storage is gone, so the pool is given back by release_thread_pool(),
// at the end of the thread's own work; on Windows, that of a thread that
// never calls it when the thread ends or the library is unloaded
// (ThreadState.h).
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
    if (!detail::set_thread_pool(pool)) {
        // Nowhere to keep it (Windows, with no slot left in the process):
        // the thread takes its blocks one by one.
        delete pool;
        return nullptr;
    }
    return pool;
}

// The spare arenas go back to the allocator when the library is unloaded
// or the process ends; arenas emptied after that go back at once.
struct SparesAtUnload {
    ~SparesAtUnload() {
        std::size_t n;
        Arena* spare[kSpareArenas];
        {
            std::lock_guard<std::mutex> lock(g_lock);
            g_unloading = true;
            n = g_spare_count;
            std::copy(g_spare, g_spare + n, spare);
            g_spare_count = 0;
        }
        for (std::size_t i = 0; i < n; ++i)
            delete_arena(spare[i]);
    }
} g_spares_at_unload;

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
// need few registers saved, and read one thread-local: everything else is
// out of line. A block is counted once it is handed out (taking it may
// throw) or taken back.
namespace {

// A block counted at once on the thread's counters (its pool is gone).
void count_alone(std::int64_t bytes) noexcept {
    if (HeapCounter* c = detail::thread_heap()) {
        if (bytes > 0)
            detail::heap_taken(c, 0, static_cast<std::size_t>(bytes));
        else
            detail::heap_given_back(c, static_cast<std::size_t>(-bytes));
    }
}

// A block when the thread has no pool: the first of its pool, or once its
// pool is gone a block of its own.
[[gnu::noinline]] void* take_uncommon() {
    if (!t_pool_gone) {
        if (Pool* pool = make_pool()) {
            void* p = pool->take();
            if (detail::pool_block_pending(*pool, static_cast<std::int64_t>(kBoxBlock)))
                detail::settle_pool_blocks_now();
            return p;
        }
    }
    // One block, its arena closed at once: it goes when the block does.
    Arena* a = new_arena(1);
    a->out.fetch_sub(kOpenBias - 1, std::memory_order_relaxed);
    void* p = block_at(a, 0);
    count_alone(static_cast<std::int64_t>(kBoxBlock));
    return p;
}

[[gnu::noinline]] void* count_now(void* p) noexcept {
    detail::settle_pool_blocks_now();
    return p;
}

// A block back when the thread's newest free blocks are as many as it keeps,
// or it has no pool.
[[gnu::noinline]] void give_uncommon(Pool* pool, void* p) noexcept {
    if (!pool) {
        auto* b = static_cast<FreeBlock*>(p);
        give_back(arena_of(p), b, b, 1);
        count_alone(-static_cast<std::int64_t>(kBoxBlock));
        return;
    }
    pool->give(p);
    if (detail::pool_block_pending(*pool, -static_cast<std::int64_t>(kBoxBlock)))
        detail::settle_pool_blocks_now();
}

} // namespace

void* take_box_block() {
    if constexpr (!kPooled)
        return ::operator new(kBoxBlock);
    Pool* pool = pool_of(detail::thread_pool());
    if (!pool) [[unlikely]]
        return take_uncommon();
    void* p = pool->take();
    if (detail::pool_block_pending(*pool, static_cast<std::int64_t>(kBoxBlock))) [[unlikely]]
        return count_now(p);
    return p;
}

void give_box_block(void* p) noexcept {
    if constexpr (!kPooled) {
        ::operator delete(p);
        return;
    }
    Pool* pool = pool_of(detail::thread_pool());
    if (!pool || pool->young.count == kMaxFree / 2) [[unlikely]]
        return give_uncommon(pool, p);
    pool->young.push(p);
    // Counted as given back by the thread that gives it, as a freed block of
    // the allocator is.
    if (detail::pool_block_pending(*pool, -static_cast<std::int64_t>(kBoxBlock))) [[unlikely]]
        detail::settle_pool_blocks_now();
}

void release_thread_pool() noexcept {
    t_pool_gone = true;
    give_back_thread_pool();
}

void give_back_thread_pool() noexcept {
    detail::settle_pool_blocks();
    Pool* pool = pool_of(detail::thread_pool());
    if (!pool)
        return;
    detail::set_thread_pool(nullptr);
    HeapPause uncounted;
    detail::free_box_pool(pool);
}

void detail::free_box_pool(PoolCount* p) noexcept {
    Pool* pool = pool_of(p);
    pool->empty();
    delete pool;
}

bool thread_has_box_pool() noexcept {
    return detail::thread_pool() != nullptr;
}

std::size_t box_arenas_held() noexcept {
    return g_arenas.load(std::memory_order_relaxed);
}

std::size_t box_arenas_spare() noexcept {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_spare_count;
}

std::size_t box_arena_blocks() noexcept {
    return kArenaBlocks;
}

std::size_t box_arenas_to_reopen() noexcept {
    std::lock_guard<std::mutex> lock(g_lock);
    std::size_t n = 0;
    for (Arena* a = g_reopen; a; a = a->next)
        ++n;
    return n;
}

bool box_blocks_pooled() noexcept {
    return kPooled;
}

} // namespace chai
