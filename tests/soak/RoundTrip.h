// A saved map against the same map loaded and saved again, compared field
// by field in what the map format keeps: the records the reader makes of the
// two texts.
#pragma once

#include <string>
#include <vector>

namespace soak {

// One line per difference ("Object 3 LOD: 100 / 50"), or per text that does
// not read as a map; empty when the two keep the same map.
std::vector<std::string> RoundTripDifferences(const std::string& saved, const std::string& again);

} // namespace soak
