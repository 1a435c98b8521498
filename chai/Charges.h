// The engine's own: included only inside chai/ and by the engine's own checks.
// The memory budget's usual charges, inline for the evaluator's busy paths:
// each looks at the calling thread's budget once and, when the charge fits,
// takes it there. Anything over a bound goes to the out-of-line function it
// stands for, which reports it exactly as it always does.
#pragma once

#include "chai/Limits.h"
#include "chai/Value.h"

#include <cstddef>
#include <string>

namespace chai {

// check_size(elements).
[[gnu::always_inline]] inline void check_size_inline(std::size_t elements) {
    const MemoryBudget* b = detail::t_budget;
    if (b && elements > b->max_size) [[unlikely]]
        check_size(elements);
}

// note_made_string() of a string of `size` chars and `capacity`: what a
// box holding such a string is charged when it is made.
[[gnu::always_inline]] inline void note_text_of(std::size_t size, std::size_t capacity) {
    MemoryBudget* b = detail::t_budget;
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
    MemoryBudget* b = detail::t_budget;
    if (!b)
        return true;
    constexpr std::size_t bytes = sizeof(Value) + kBoxBytes;
    if (size + 1 > b->max_size || bytes > b->left) [[unlikely]]
        return false;
    b->left -= bytes;
    return true;
}

} // namespace chai
