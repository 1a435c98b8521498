// The thread layer's heap, slot and parking place (Layer.h).
#include "platform/win32/threads/Layer.h"

#include "platform/win32/threads/ThreadLayer.h"

#include <pthread.h>
#include <time.h>

namespace threads::detail {

namespace {
std::atomic<HANDLE> g_heap{nullptr};
std::atomic<long> g_records{0};

HANDLE Heap() noexcept {
    HANDLE heap = g_heap.load(std::memory_order_acquire);
    if (heap)
        return heap;
    HANDLE made = HeapCreate(0, 0, 0);
    if (!made)
        return nullptr;
    if (g_heap.compare_exchange_strong(heap, made, std::memory_order_acq_rel))
        return made;
    HeapDestroy(made); // another thread made it first
    return heap;
}
} // namespace

std::atomic<DWORD> g_slot{TLS_OUT_OF_INDEXES};
SRWLOCK g_park = SRWLOCK_INIT;
CONDITION_VARIABLE g_parked = CONDITION_VARIABLE_INIT;

void* Allocate(std::size_t bytes) noexcept {
    HANDLE heap = Heap();
    void* p = heap ? HeapAlloc(heap, HEAP_ZERO_MEMORY, bytes) : nullptr;
    if (p)
        g_records.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void Free(void* p) noexcept {
    if (!p)
        return;
    HeapFree(g_heap.load(std::memory_order_acquire), 0, p);
    g_records.fetch_sub(1, std::memory_order_relaxed);
}

std::atomic<long>& LiveRecords() noexcept {
    return g_records;
}

void DestroyHeap() noexcept {
    if (HANDLE heap = g_heap.exchange(nullptr, std::memory_order_acq_rel))
        HeapDestroy(heap);
    g_records.store(0, std::memory_order_relaxed);
}

bool HasHeap() noexcept {
    return g_heap.load(std::memory_order_acquire) != nullptr;
}

void WakeParked() noexcept {
    AcquireSRWLockExclusive(&g_park);
    ReleaseSRWLockExclusive(&g_park);
    WakeAllConditionVariable(&g_parked);
}

DWORD MillisecondsUntil(const struct timespec* abstime) noexcept {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const long long ns = (static_cast<long long>(abstime->tv_sec) - now.tv_sec) * 1000000000LL +
                         (abstime->tv_nsec - now.tv_nsec);
    if (ns <= 0)
        return 0;
    const long long ms = (ns + 999999) / 1000000;
    // Just below INFINITE: a wait with a deadline is never endless.
    return ms >= 0xFFFFFFFELL ? 0xFFFFFFFEu : static_cast<DWORD>(ms);
}

} // namespace threads::detail

namespace threads {

bool TakeSlot() noexcept {
    using detail::g_slot;
    if (g_slot.load(std::memory_order_acquire) != TLS_OUT_OF_INDEXES)
        return true;
    const DWORD taken = TlsAlloc();
    if (taken == TLS_OUT_OF_INDEXES)
        return false;
    DWORD none = TLS_OUT_OF_INDEXES;
    if (!g_slot.compare_exchange_strong(none, taken, std::memory_order_acq_rel))
        TlsFree(taken); // another thread took it first
    return true;
}

namespace {
// A program takes the slot as it starts, before any code of its own runs
// (a library takes it earlier, in its entry point): its threads, locks and
// thread-locals then work in a process whose other slots are all taken.
[[gnu::constructor]] void TakeSlotAtStart() {
    TakeSlot();
}
} // namespace

LayerCounts Counts() noexcept {
    LayerCounts counts;
    counts.records = detail::g_records.load(std::memory_order_relaxed);
    counts.slot = detail::g_slot.load(std::memory_order_acquire) != TLS_OUT_OF_INDEXES;
    counts.heap = detail::HasHeap();
    return counts;
}

} // namespace threads
