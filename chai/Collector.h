// The engine's own: included only inside chai/ and by the engine's own checks.
// Reference cycles among script values (an object holding itself, a lambda
// capturing the variable it is kept in) keep each other alive. The engine
// notes the containers, objects and functions its runs make; a collection
// finds those that nothing outside their own group refers to and breaks
// their links so they are freed.
#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

namespace chai {

struct TrackedValue {
    std::weak_ptr<void> payload;
    const std::type_info* type;
};
using TrackedValues = std::vector<TrackedValue>;

// Whether values of this type can hold other script values, and so be part
// of a cycle: containers, objects, pairs, functions and ranges. The engine
// notes each one it makes.
bool holds_values(const std::type_info& type);

// Frees the unreachable cycles among `tracked` and forgets what has gone.
// Every thread that runs script code in the engine must be stopped or
// waiting for its turn (the caller holds the engine's EvalLock).
void collect_cycles(TrackedValues& tracked);

} // namespace chai
