// The engine's own: included only inside chai/ and by the engine's own checks.
// The memory budget's usual charges, inline for the evaluator's busy paths:
// each looks at the calling thread's budget once and, when the charge fits,
// takes it there. Anything over a bound goes to the out-of-line function it
// stands for, which reports it exactly as it always does.
#pragma once

#include "chai/Limits.h"
#include "chai/Value.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace chai {

// check_size(elements).
[[gnu::always_inline]] inline void check_size_inline(std::size_t elements) {
    const MemoryBudget* b = detail::thread_budget();
    if (b && elements > b->max_size) [[unlikely]]
        check_size(elements);
}

// note_made_string() of a string of `size` chars and `capacity`: what a
// box holding such a string is charged when it is made.
[[gnu::always_inline]] inline void note_text_of(std::size_t size, std::size_t capacity) {
    MemoryBudget* b = detail::thread_budget();
    if (!b)
        return;
    const std::size_t bytes = kBoxBytes + sizeof(std::string) + capacity;
    if (bytes > b->left || size > b->max_size) [[unlikely]] {
        // As note_made_string() reports it, in its order.
        charge_memory(bytes);
        check_size(size);
    }
    b->left -= bytes;
}

// note_made_string(s): a box holding s has just been made.
[[gnu::always_inline]] inline void note_text_inline(const std::string& s) {
    note_text_of(s.size(), s.capacity());
}

// check_size(size + 1), then charge_memory() of one more element's handle
// and box: what a container of `size` elements taking one more is charged.
// False, with nothing charged, when either is over its bound (the caller
// then makes both calls, which report it).
[[gnu::always_inline]] inline bool grow_fits(std::size_t size) {
    MemoryBudget* b = detail::thread_budget();
    if (!b)
        return true;
    constexpr std::size_t bytes = sizeof(Value) + kBoxBytes;
    if (size + 1 > b->max_size || bytes > b->left) [[unlikely]]
        return false;
    b->left -= bytes;
    return true;
}

// A container about to take `bytes` from the heap at once (a larger
// buffer, while the old one is still held): ends the run with "Memory
// budget exceeded" before the allocation when the run's real heap
// (HeapCount.h) would pass its bound with it, rather than at the next step
// after it, so that growing by doubling never takes a run far past its
// bound.
[[gnu::noinline]] inline void refuse_growth() {
    charge_memory(SIZE_MAX);
}
[[gnu::always_inline]] inline void check_growth(std::size_t bytes) {
    const MemoryBudget* b = detail::thread_budget();
    if (!b)
        return;
    const std::int64_t room = b->heap.limit - (b->heap.live > 0 ? b->heap.live : 0);
    if (room < 0 || bytes > static_cast<std::uint64_t>(room)) [[unlikely]]
        refuse_growth();
}

// check_growth() of a vector about to take `more` elements: the buffer it
// would allocate, when it must (libstdc++ and MSVC grow to at least half
// as much again).
template <class T>
[[gnu::always_inline]] inline void check_growth_of(const std::vector<T>& v, std::size_t more = 1) {
    const std::size_t need = v.size() + more;
    if (need > v.capacity()) [[unlikely]] {
        const std::size_t doubled = 2 * v.capacity();
        check_growth((need > doubled ? need : doubled) * sizeof(T));
    }
}

// The same for a string about to take `more` chars.
[[gnu::always_inline]] inline void check_growth_of(const std::string& s, std::size_t more) {
    const std::size_t need = s.size() + more;
    if (need > s.capacity()) [[unlikely]] {
        const std::size_t doubled = 2 * s.capacity();
        check_growth((need > doubled ? need : doubled) + 1);
    }
}

} // namespace chai
