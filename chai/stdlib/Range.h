// The engine's own: included only inside chai/ and by the engine's own checks.
// Ranges: a view over the elements of a Vector, Map, string or another
// range that scripts walk with empty/front/back/pop_front/pop_back, the
// element lists the sequence functions work on and foldl's step.
#pragma once

#include "chai/Function.h"

#include <memory>

namespace chai {

class Interp;

namespace stdlib {

// The elements are taken when the range is made: Vector and Map elements
// are the containers' own value boxes (so front() = x changes the element),
// string elements are chars bound to the string (chai/TextChars.h: front()
// = 'x' writes into the string, which is looked at again then). Later
// changes to the size of the container do not move the range, so nothing
// can dangle.
struct Range {
    std::shared_ptr<const Vector> items;
    size_t lo = 0; // first remaining element
    size_t hi = 0; // one past the last remaining element
    bool reversed = false;

    bool empty() const { return lo >= hi; }
    size_t size() const { return empty() ? 0 : hi - lo; }
    // The i-th remaining element in walking order.
    const Value& at(size_t i) const { return (*items)[reversed ? hi - 1 - i : lo + i]; }
};

// The elements of a Vector, Map (as Pairs), string (as bound chars) or Range, in
// order, as a list of their own, charged to the run before it is made;
// throws for anything else.
Vector elements_of(const Value& v);
// Refuses a copy of n element handles the run cannot hold, and charges
// their memory (the steps of copying are counted by copy_handles).
void charge_copy(size_t n);
// Copies of from[first, last) for a new container, each an element of its
// own as a declaration copies it (a string, number, Vector, Map or object
// that the source's element is not), charged to the run before they are
// made: what take, drop, reverse and concat give.
Vector own_copies(const Vector& from, size_t first, size_t last);
// Whether a value is something elements_of accepts.
bool is_sequence(const Value& v);
Range make_range(const Value& container);

// a == b as scripts see it, false (not an error) for values of unrelated types.
bool same_value(Interp& in, const Value& a, const Value& b);

// What foldl's accumulator `acc` holds once a step has given `result`.
// The language's foldl declares its accumulator from the initial value
// and assigns each step's result to it: a number keeps the accumulator's
// kind, converted as `x = result` converts it; a result of the
// accumulator's own type (any result, for an undefined one) is taken as it
// is; other values go through the assignment, with its error.
Value fold_step(Interp& in, const Value& acc, Value result);

} // namespace stdlib
} // namespace chai
