// The engine's own: included only inside chai/ and by the engine's own checks.
// The memory a set of script values holds: their boxes, the strings and
// containers they own and everything those reach (elements, attributes,
// what functions capture or bind), each counted once. Objects referred to
// without ownership (host objects bound by reference) count as their box.
#pragma once

#include "chai/Value.h"

#include <cstddef>
#include <vector>

namespace chai {

// Bytes held by the values `roots` point at; the walk stops once more than
// `stop_after` bytes have been found (the result is then above it).
std::size_t footprint(const std::vector<const Value*>& roots, std::size_t stop_after);

} // namespace chai
