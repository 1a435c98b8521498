// Embedding interface: a host (the editor) may include this header.
// What the running thread takes from the general allocator. The engine
// replaces the global operator new and delete (HeapCount.cpp) with ones that
// allocate as the standard ones do and, on a thread where a counter is set,
// count what they hand out and take back. A run sets one (MemoryScope,
// chai/Limits.h), so that whatever it allocates is counted where it is
// allocated, by whichever function does it: nothing a script calls can
// take memory the count does not see. A host or benchmark may watch a
// thread's allocations the same way (HeapWatch).
//
// Under AddressSanitizer or ThreadSanitizer the sanitizer's allocator stays
// in place, so that it still reports a block freed by the wrong form
// (new[] given back with delete); the counters are fed from its malloc and
// free hooks instead. Those see every block of the thread, malloc's
// included (more than operator new's, so a bound is only the stricter),
// each at the size asked for, as the sanitizer records it.
//
// The hook only counts and flags: it never throws. A run that goes past its
// bound is stopped at its next step or charge.
//
// The engine's pooled blocks (boxes, BoxPool.h) are counted in batches: a
// thread adds up the blocks it takes and gives back in a plain number of its
// own, and counts that on its counters once it reaches kPoolCountBatch
// either way, and always before its counters change (HeapScope, HeapPause,
// MemoryScope), before anything reads them or looks at a bound (a watch's
// counts, an engine's count, a run's look at its bounds and its end), and
// when the thread lets go of its engine. So a thread's counters are never
// below what its blocks really hold by kPoolCountBatch or more (the margin a
// batch adds to a bound), and a count read out (a watch's, an engine's) is
// exact.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "chai/ThreadState.h"

namespace chai {

// True where the sanitizer's allocator hooks count (sanitizer builds); false
// where the engine's own operator new does.
inline constexpr bool kHeapCountedBySanitizer = CHAI_HEAP_SANITIZER_HOOKS;

// The bytes of pooled blocks a thread takes (or gives back) before they are
// counted on its counters: what a count may lag behind the blocks, at most.
inline constexpr std::int64_t kPoolCountBatch = std::int64_t{8} << 10;

struct HeapCounter {
    // Bytes handed out less bytes taken back on this thread while counted,
    // as the allocator sizes them (usable size, rounding included; under
    // a sanitizer, the size asked for). Memory
    // taken earlier and freed now lowers it: it may go below zero.
    std::int64_t live = 0;
    // The most `live` has been.
    std::int64_t peak = 0;
    // Bytes asked for (operator new's argument), added up.
    std::uint64_t requested = 0;
    // Past this `live`, `over` is set and `check_at` brought forward.
    std::int64_t limit = INT64_MAX;
    bool over = false;
    // Usable bytes handed out since `check_at` was last brought forward;
    // past `check_every`, it is brought forward again (a run then looks at
    // its clock: allocating takes time).
    std::uint64_t since_check = 0;
    std::uint64_t check_every = UINT64_MAX;
    // Set to 0 when `over` is set or `check_every` bytes have gone by (the
    // run's next step then looks at its bounds); null: nothing to tell.
    std::uint64_t* check_at = nullptr;
    // A run's counter (paused where its memory budget is: file parsing);
    // false for a watch.
    bool run = false;
    // The counter that was the thread's before this one: it counts too.
    HeapCounter* outer = nullptr;
    // A count this one adds to as well, and whose `limit` bounds the run of
    // the innermost counter of the thread: an engine's count of what all of
    // its runs hold (the threads that have its turn add to it, one at a
    // time). Null: none.
    HeapCounter* shared = nullptr;
};

// The heap of every thread at once, while a ProcessHeapWatch lives.
struct ProcessHeap {
    std::atomic<std::int64_t> live{0};
    std::atomic<std::int64_t> peak{0};
};

namespace detail {
// The process's watch; null: none.
extern std::atomic<ProcessHeap*> g_process_heap;
// Counts an allocation of `asked` bytes, `usable` as the allocator sizes
// it, on c and the counters around it.
void heap_taken(HeapCounter* c, std::size_t asked, std::size_t usable) noexcept;
void heap_given_back(HeapCounter* c, std::size_t usable) noexcept;
// The part of a thread's box pool (BoxPool.cpp) that its counting reads:
// the bytes of pooled blocks the thread took, less those it gave back, that
// its counters have not counted yet (less than kPoolCountBatch either way).
// Kept in the pool, so that taking or giving back a block reads one
// thread-local (emulated ones, MinGW's, cost a call each).
struct PoolCount {
    std::int64_t pending = 0;
};
// Counts the pool's pending bytes on the thread's counters (none: they go
// uncounted, as the blocks would have).
void settle_pool_blocks_now() noexcept;
inline void settle_pool_blocks() noexcept {
    if (PoolCount* p = thread_pool(); p && p->pending != 0) [[unlikely]]
        settle_pool_blocks_now();
}
// A block of the engine's own pools (boxes) handed out (bytes > 0) or taken
// back (bytes < 0) by the pool p of the calling thread: the thread's
// counters count it as the allocator's blocks are counted, in batches,
// while the pool's arenas themselves are taken uncounted (HeapPause). True
// once the pending bytes reach kPoolCountBatch either way: the caller then
// calls settle_pool_blocks_now(), last, so that its common path calls
// nothing.
[[nodiscard]] inline bool pool_block_pending(PoolCount& p, std::int64_t bytes) noexcept {
    const std::int64_t pending = p.pending += bytes;
    return pending >= kPoolCountBatch || pending <= -kPoolCountBatch;
}
// Makes c the calling thread's innermost counter, what its blocks pending
// were counted on first.
inline void set_thread_heap(HeapCounter* c) noexcept {
    settle_pool_blocks();
    store_thread_heap(c);
}
} // namespace detail

// Gives the calling thread's pooled blocks back for good (BoxPool.h). A
// thread the host made, that made script values (ran an engine, loaded a
// scripted entity), calls it at the end of its work: where thread-locals
// are the system's own the thread's end does it too, but on Windows nothing
// else does, and the thread's free blocks and the arena it cuts from would
// stay for the process's life.
void release_thread_pool() noexcept;

// Allocations on the calling thread go uncounted by its counters while it
// lives (the process's watch still sees them): the arenas of a pool that
// counts its blocks itself.
class HeapPause {
public:
    HeapPause() noexcept : m_saved(detail::thread_heap()) { detail::set_thread_heap(nullptr); }
    ~HeapPause() { detail::set_thread_heap(m_saved); }
    HeapPause(const HeapPause&) = delete;
    HeapPause& operator=(const HeapPause&) = delete;

private:
    HeapCounter* m_saved;
};

// Makes `c` the calling thread's innermost counter until the scope ends
// (c->outer is set to the one before).
class HeapScope {
public:
    explicit HeapScope(HeapCounter* c) noexcept;
    ~HeapScope();
    HeapScope(const HeapScope&) = delete;
    HeapScope& operator=(const HeapScope&) = delete;

private:
    HeapCounter* m_saved;
};

// Counts the calling thread's allocations while it lives: for checks and
// benchmarks that measure what a piece of code really allocates.
class HeapWatch {
public:
    HeapWatch() noexcept : m_scope(&m_counter) {}
    HeapWatch(const HeapWatch&) = delete;
    HeapWatch& operator=(const HeapWatch&) = delete;

    const HeapCounter& counts() const {
        detail::settle_pool_blocks();
        return m_counter;
    }
    // Starts the peak afresh from what is live now.
    void reset_peak() {
        detail::settle_pool_blocks();
        m_counter.peak = m_counter.live;
    }

private:
    HeapCounter m_counter;
    HeapScope m_scope;
};

// Counts the allocations of every thread while it lives (one at a time):
// for benchmarks of work spread over threads. Every allocation then pays an
// atomic addition.
class ProcessHeapWatch {
public:
    ProcessHeapWatch() noexcept { detail::g_process_heap.store(&m_heap); }
    ~ProcessHeapWatch() { detail::g_process_heap.store(nullptr); }
    ProcessHeapWatch(const ProcessHeapWatch&) = delete;
    ProcessHeapWatch& operator=(const ProcessHeapWatch&) = delete;

    std::int64_t live() const { return m_heap.live.load(); }
    std::int64_t peak() const { return m_heap.peak.load(); }
    // Starts the peak afresh from what is live now.
    void reset_peak() { m_heap.peak.store(m_heap.live.load()); }

private:
    ProcessHeap m_heap;
};

// Keeps the heap from going back to the system at every dip, for a program
// whose scripts make and drop much memory over and over (a recursion copying
// Vectors down): glibc gives the top of its heap back once 128 KB of it is
// free (more once large blocks have come and gone), and takes it again,
// page by page, at the next rise. After this call it keeps up to
// kHeapTopKept free at the top. Setting that stops glibc's own moving of
// the size from which it maps a block apart (128 KB at first, raised to the
// size of each such block freed, up to 32 MB): the engine's operator delete
// moves it instead, as glibc would (HeapTop.cpp), so that other programs'
// large blocks come and go as before. It also bounds glibc's arenas (one
// per thread that allocates while others do, up to eight per core) to
// kMostArenas: each keeps the free top of its heap (up to twice the largest
// block mapped apart, 64 MB), which no trim gives back but the main
// arena's, so that the tops kept are bounded with them (give_heap_back).
// Process-wide: a program calls it before it allocates much or starts a
// thread (the runner's run(), and so the checker's, and the simulated
// game's main). It does nothing elsewhere than glibc, and under a
// sanitizer, whose allocator is its own.
void keep_heap_top();
inline constexpr std::size_t kHeapTopKept = std::size_t{1} << 20;
inline constexpr int kMostArenas = 8;

// Gives the memory the engines' runs and tasks used and freed back to the
// system, once they have used much since it last did: the most each turn
// of an engine held (EngineTurn), added up at the turn's end, past
// kGiveBackFrom. A host calls it where much of that memory has just been
// freed, outside its frames' script time: when it stops every engine's
// tasks (the editor's open) and when it unloads a map (its engines
// closed). What an engine renewed in a frame frees is used again by the
// next runs, and given back at the next of those. Without it the
// allocator keeps what a burst of tasks freed, in the arenas of the
// threads that freed it, for the process's life. With glibc it gives back
// the free pages of every arena and the main arena's top (malloc_trim),
// which takes time in proportion to what it gives back, about 0.2 ms a
// megabyte (bench/chai/bench_engine.cpp BM_GiveHeapBack,
// bench/entities/bench_script_memory.cpp); elsewhere, and under a
// sanitizer, it does nothing (MinGW's heap is the system's, which gives
// back free pages itself). True when it gave memory back.
bool give_heap_back();
inline constexpr std::uint64_t kGiveBackFrom = std::uint64_t{64} << 20;

// give_heap_back() once what stopped runs and tasks held is freed: at once
// when no turn of a stopped run is still letting go of its values
// (EvalLock::note_stopped), else on the thread of the last of those turns,
// as it ends. A host that stops many engines' tasks calls it after the
// stops, which do not wait for that freeing (ChaiScript::wait_for_stop):
// what the stopped tasks held goes back to the system once they have let
// go of it, off the stopping thread.
void give_heap_back_after_stops();
// A give-back that give_heap_back_after_stops() asked for is not done yet
// (stopped tasks still free what they held, or it is under way): for
// benchmarks and checks that read the memory given back.
bool heap_give_back_pending();

namespace detail {
// What the turns of engines held at most, added up since the last give-back.
extern std::atomic<std::uint64_t> g_turns_held;
inline void turn_ended(std::int64_t peak) noexcept {
    if (peak > 0)
        g_turns_held.fetch_add(static_cast<std::uint64_t>(peak), std::memory_order_relaxed);
}
// A turn whose run saw its engine's stop begins letting go of what the run
// held, or has ended (EvalLock): the last to end gives the heap back when
// give_heap_back_after_stops() asked for it meanwhile.
void stopped_turn_began() noexcept;
void stopped_turn_ended() noexcept;
// The size from which a block is mapped apart, while keep_heap_top() is in
// force (SIZE_MAX otherwise): a block of that size or more that is freed
// raises it (mapped_block_freed).
extern std::atomic<std::size_t> g_mapped_from;
void mapped_block_freed(std::size_t size) noexcept;
// Notes a block of `size` bytes that operator delete frees.
inline void block_freed(std::size_t size) noexcept {
    if (size >= g_mapped_from.load(std::memory_order_relaxed)) [[unlikely]]
        mapped_block_freed(size);
}
} // namespace detail

} // namespace chai
