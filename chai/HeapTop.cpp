// keep_heap_top (HeapCount.h): glibc's allocator settings, and the size from
// which it maps a block apart, moved as glibc itself moves it; give_heap_back.
#include "chai/BoxPool.h"
#include "chai/HeapCount.h"

#if defined(__GLIBC__) && !CHAI_HEAP_SANITIZER_HOOKS
#include <malloc.h>

#include <algorithm>
#include <mutex>
#endif

namespace chai {

namespace detail {
std::atomic<std::size_t> g_mapped_from{SIZE_MAX};
std::atomic<std::uint64_t> g_turns_held{0};

#if defined(__GLIBC__) && !CHAI_HEAP_SANITIZER_HOOKS
namespace {
// glibc's first size and the most it raises it to (64 bits).
constexpr std::size_t kFirstMappedFrom = std::size_t{128} << 10;
constexpr std::size_t kMostMappedFrom = std::size_t{32} << 20;
// More than a chunk's header and rounding add to the size asked for.
constexpr std::size_t kChunkOverhead = 32;
std::mutex g_setting;
} // namespace

void mapped_block_freed(std::size_t size) noexcept {
    if (size > kMostMappedFrom)
        return;
    std::lock_guard<std::mutex> hold(g_setting);
    if (size < g_mapped_from.load())
        return;
    // A block that size was mapped apart: the same size comes from the heap
    // from now on, and the top kept grows with it as glibc grows it. glibc
    // compares the size of the block's chunk, its header (8 bytes) and
    // rounding to 16 included, with the size set here: `size` is what was
    // asked for when the delete was given a size.
    const std::size_t from = size + kChunkOverhead;
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(from));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(std::max(kHeapTopKept, 2 * from)));
    g_mapped_from.store(from);
}
#else
void mapped_block_freed(std::size_t) noexcept {}
#endif
} // namespace detail

void keep_heap_top() {
#if defined(__GLIBC__) && !CHAI_HEAP_SANITIZER_HOOKS
    std::lock_guard<std::mutex> hold(detail::g_setting);
    if (detail::g_mapped_from.load() != SIZE_MAX)
        return;
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(detail::kFirstMappedFrom));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(kHeapTopKept));
    mallopt(M_ARENA_MAX, kMostArenas);
    detail::g_mapped_from.store(detail::kFirstMappedFrom);
#endif
}

namespace {
// Turns of stopped runs letting go of their values (EvalLock::note_stopped).
std::atomic<int> g_stopped_turns{0};
// give_heap_back_after_stops() asked, and nobody gave back since.
std::atomic<bool> g_give_back_owed{false};
// Give-backs it asked for under way.
std::atomic<int> g_giving_back{0};

// Gives back what was asked for, unless another thread took it first.
void give_back_owed() {
    g_giving_back.fetch_add(1);
    if (g_give_back_owed.exchange(false))
        give_heap_back();
    g_giving_back.fetch_sub(1);
}
} // namespace

void detail::stopped_turn_began() noexcept {
    g_stopped_turns.fetch_add(1);
}

void detail::stopped_turn_ended() noexcept {
    if (g_stopped_turns.fetch_sub(1) == 1 && g_give_back_owed.load())
        give_back_owed();
}

void give_heap_back_after_stops() {
    // What the calling thread keeps of its values' blocks (the host's: the
    // tasks its runs ran themselves used it) goes back to their arenas now.
    give_back_thread_pool();
    g_give_back_owed.store(true);
    if (g_stopped_turns.load() == 0)
        give_back_owed();
}

bool heap_give_back_pending() {
    return g_giving_back.load() > 0 || g_give_back_owed.load();
}

bool give_heap_back() {
    // The calling thread's free blocks go back to their arenas, so that an
    // arena none of whose blocks is out any more goes back too.
    give_back_thread_pool();
    if (detail::g_turns_held.load(std::memory_order_relaxed) < kGiveBackFrom)
        return false;
    detail::g_turns_held.store(0, std::memory_order_relaxed);
#if defined(__GLIBC__) && !CHAI_HEAP_SANITIZER_HOOKS
    return malloc_trim(0) != 0;
#else
    return false;
#endif
}

} // namespace chai
