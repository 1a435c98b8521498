// The counting of a thread's allocations (HeapCount.h), fed from below by
// one of two layers:
// - the global operator new and delete, counting on threads that have a
//   counter. They allocate with malloc and free as the standard ones do
//   (the aligned forms: aligned_alloc, or on Windows a malloc block aligned
//   within), and replace every form, so that every block goes back through
//   the form that matches the one it came from;
// - under a sanitizer, its allocator's malloc and free hooks, so that its
//   own operator new and delete stay and still check that the forms match.
#include "chai/HeapCount.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if CHAI_HEAP_SANITIZER_HOOKS
#include <cstdio>
#if __has_include(<sanitizer/allocator_interface.h>)
#include <sanitizer/allocator_interface.h>
#else
// GCC's runtimes have the calls without clang's header.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                  std::size_t),
                                              void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}
#endif
#else
#include <malloc.h>
#endif

namespace chai {

namespace detail {

#if !defined(_WIN32)
CHAI_HEAP_TLS_MODEL constinit thread_local HeapCounter* t_heap = nullptr;
constinit thread_local PoolCount* t_pool = nullptr;
#endif
std::atomic<ProcessHeap*> g_process_heap{nullptr};

namespace {
void process_taken(std::size_t usable) noexcept {
    if (ProcessHeap* h = g_process_heap.load(std::memory_order_relaxed)) {
        const std::int64_t now = h->live.fetch_add(static_cast<std::int64_t>(usable)) +
                                 static_cast<std::int64_t>(usable);
        std::int64_t seen = h->peak.load();
        while (now > seen && !h->peak.compare_exchange_weak(seen, now)) {
        }
    }
}
void process_given_back(std::size_t usable) noexcept {
    if (ProcessHeap* h = g_process_heap.load(std::memory_order_relaxed))
        h->live.fetch_sub(static_cast<std::int64_t>(usable));
}
} // namespace

namespace {
// Sets the innermost run's counter over its bound, and brings its next look
// forward.
void flag_over(HeapCounter* first) noexcept {
    for (HeapCounter* c = first; c; c = c->outer)
        if (c->run && c->check_at) {
            c->over = true;
            *c->check_at = 0;
            return;
        }
}
} // namespace

void heap_taken(HeapCounter* c, std::size_t asked, std::size_t usable) noexcept {
    const auto bytes = static_cast<std::int64_t>(usable);
    HeapCounter* const first = c;
    for (; c; c = c->outer) {
        c->live += bytes;
        c->requested += asked;
        if (c->live > c->peak)
            c->peak = c->live;
        c->since_check += usable;
        if ((c->live > c->limit || c->since_check > c->check_every) && c->check_at) {
            if (c->live > c->limit)
                c->over = true;
            c->since_check = 0;
            *c->check_at = 0;
        }
        if (HeapCounter* s = c->shared) {
            s->live += bytes;
            s->requested += asked;
            if (s->live > s->peak)
                s->peak = s->live;
            if (s->live > s->limit)
                flag_over(first);
        }
    }
}

void heap_given_back(HeapCounter* c, std::size_t usable) noexcept {
    for (; c; c = c->outer) {
        c->live -= static_cast<std::int64_t>(usable);
        if (HeapCounter* s = c->shared)
            s->live -= static_cast<std::int64_t>(usable);
    }
}

void settle_pool_blocks_now() noexcept {
    PoolCount* p = thread_pool();
    if (!p)
        return;
    const std::int64_t bytes = p->pending;
    p->pending = 0;
    HeapCounter* c = thread_heap();
    if (!c)
        return;
    if (bytes > 0)
        heap_taken(c, 0, static_cast<std::size_t>(bytes)); // no request of operator new
    else if (bytes < 0)
        heap_given_back(c, static_cast<std::size_t>(-bytes));
}

} // namespace detail

HeapScope::HeapScope(HeapCounter* c) noexcept : m_saved(detail::thread_heap()) {
    c->outer = m_saved;
    detail::set_thread_heap(c);
}

HeapScope::~HeapScope() {
    detail::set_thread_heap(m_saved);
}

} // namespace chai

namespace {

using chai::detail::thread_heap;

// Counts a block handed out: on the thread's counters, and on the
// process's watch when there is one.
void count_taken(std::size_t n, std::size_t usable) noexcept {
    if (chai::HeapCounter* c = thread_heap())
        chai::detail::heap_taken(c, n, usable);
    if (chai::detail::g_process_heap.load(std::memory_order_relaxed))
        chai::detail::process_taken(usable);
}

void count_given_back(std::size_t usable) noexcept {
    if (chai::HeapCounter* c = thread_heap())
        chai::detail::heap_given_back(c, usable);
    if (chai::detail::g_process_heap.load(std::memory_order_relaxed))
        chai::detail::process_given_back(usable);
}

// Whether anything counts the calling thread's blocks.
bool counting() noexcept {
    return thread_heap() || chai::detail::g_process_heap.load(std::memory_order_relaxed);
}

} // namespace

#if CHAI_HEAP_SANITIZER_HOOKS

namespace {

// The sanitizer records the size each block was asked for; a block is
// given back at that size, read before the sanitizer frees it.
void on_malloc(const volatile void*, std::size_t size) {
    if (counting())
        count_taken(size, size);
}

void on_free(const volatile void* p) {
    if (p && counting())
        count_given_back(__sanitizer_get_allocated_size(const_cast<const void*>(p)));
}

// Installed before main, and in a library loaded later (a module) when it
// is loaded: each copy of the engine counts with its own counters. The
// sanitizer keeps a few pairs of hooks and calls every one (a fuzz target
// has its own beside these).
[[gnu::constructor]] void install_hooks() {
    if (!__sanitizer_install_malloc_and_free_hooks(on_malloc, on_free)) {
        std::fputs("chai: no room for the allocator hooks that count a run's memory\n", stderr);
        std::abort();
    }
}

} // namespace

#else

namespace {

std::size_t usable_size(void* p) noexcept {
#ifdef _WIN32
    return _msize(p);
#else
    return malloc_usable_size(p);
#endif
}

#ifdef _WIN32
// Aligned blocks are cut from a malloc block large enough to align within,
// the malloc block's address kept just before the aligned one: the C
// runtime's own aligned functions cannot all tell a block's size.
void* raw_of(void* p) noexcept {
    return static_cast<void**>(p)[-1];
}
#endif

// A block's size as allocated, `asked` bytes asked for it (0: not known).
// The Windows C runtime's heap gives a block the size asked for (HeapSize,
// behind _msize, tells that size), so that asking it is needed only where
// the size is not known; under Wine the question costs as much as the
// allocation.
std::size_t block_size(void* p, std::size_t asked) noexcept {
#ifdef _WIN32
    if (asked != 0)
        return asked;
#else
    (void)asked;
#endif
    return usable_size(p);
}

void* take(std::size_t n) noexcept {
    const std::size_t size = n ? n : 1;
    void* p = std::malloc(size);
    if (p && counting())
        count_taken(n, block_size(p, size));
    return p;
}

void* take_aligned(std::size_t n, std::align_val_t al) noexcept {
    const auto align = static_cast<std::size_t>(al);
    if (n == 0)
        n = 1;
#ifdef _WIN32
    if (n > SIZE_MAX - align - sizeof(void*))
        return nullptr;
    void* raw = std::malloc(n + align + sizeof(void*));
    if (!raw)
        return nullptr;
    const auto first = reinterpret_cast<std::uintptr_t>(raw) + sizeof(void*);
    void* p = reinterpret_cast<void*>((first + align - 1) / align * align);
    static_cast<void**>(p)[-1] = raw;
    if (counting())
        count_taken(n, _msize(raw));
#else
    // aligned_alloc wants a multiple of the alignment.
    const std::size_t rounded = (n + align - 1) / align * align;
    void* p = rounded < n ? nullptr : std::aligned_alloc(align, rounded);
    if (p && counting())
        count_taken(n, usable_size(p));
#endif
    return p;
}

// The standard behaviour of a failed operator new: call the new-handler
// until one is no longer installed, then throw.
template <class F> void* take_or_throw(F&& attempt) {
    for (;;) {
        if (void* p = attempt())
            return p;
        std::new_handler h = std::get_new_handler();
        if (!h)
            throw std::bad_alloc();
        h();
    }
}

template <class F> void* take_or_null(F&& attempt) noexcept {
    try {
        return take_or_throw(std::forward<F>(attempt));
    } catch (...) {
        return nullptr;
    }
}

// Gives a block back; size: what it was asked for, when known (sized
// delete), else 0.
void give(void* p, std::size_t size = 0) noexcept {
    if (!p)
        return;
    if (counting()) {
        // Asked for with 0 bytes, a block has 1 (take()): its size is
        // not known here, and is asked.
        size = block_size(p, size);
        count_given_back(size);
    }
    chai::detail::block_freed(size);
    std::free(p);
}

void give_aligned(void* p, std::align_val_t al) noexcept {
    if (!p)
        return;
#ifdef _WIN32
    (void)al;
    void* raw = raw_of(p);
    if (counting())
        count_given_back(_msize(raw));
    std::free(raw);
#else
    (void)al;
    give(p);
#endif
}

} // namespace

// The pointers given back below came from malloc (or its aligned forms)
// in the operators above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    return take_or_throw([n] { return take(n); });
}
void* operator new[](std::size_t n) {
    return take_or_throw([n] { return take(n); });
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return take_or_null([n] { return take(n); });
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return take_or_null([n] { return take(n); });
}
void* operator new(std::size_t n, std::align_val_t al) {
    return take_or_throw([n, al] { return take_aligned(n, al); });
}
void* operator new[](std::size_t n, std::align_val_t al) {
    return take_or_throw([n, al] { return take_aligned(n, al); });
}
void* operator new(std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
    return take_or_null([n, al] { return take_aligned(n, al); });
}
void* operator new[](std::size_t n, std::align_val_t al, const std::nothrow_t&) noexcept {
    return take_or_null([n, al] { return take_aligned(n, al); });
}

void operator delete(void* p) noexcept {
    give(p);
}
void operator delete[](void* p) noexcept {
    give(p);
}
void operator delete(void* p, std::size_t size) noexcept {
    give(p, size);
}
void operator delete[](void* p, std::size_t size) noexcept {
    give(p, size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    give(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    give(p);
}
void operator delete(void* p, std::align_val_t al) noexcept {
    give_aligned(p, al);
}
void operator delete[](void* p, std::align_val_t al) noexcept {
    give_aligned(p, al);
}
void operator delete(void* p, std::size_t, std::align_val_t al) noexcept {
    give_aligned(p, al);
}
void operator delete[](void* p, std::size_t, std::align_val_t al) noexcept {
    give_aligned(p, al);
}
void operator delete(void* p, std::align_val_t al, const std::nothrow_t&) noexcept {
    give_aligned(p, al);
}
void operator delete[](void* p, std::align_val_t al, const std::nothrow_t&) noexcept {
    give_aligned(p, al);
}

#pragma GCC diagnostic pop

#endif
