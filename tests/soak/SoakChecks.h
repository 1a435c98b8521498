// What must hold at any point of a soak run, and the memory it uses.
#pragma once

#include "sim/Host.h"

#include <cstddef>
#include <string>
#include <vector>

namespace soak {

// Every placed object, ped, vehicle and pickup record names an entity the
// game has; one line per record that does not.
std::vector<std::string> DeadRecords(sim::Host& host);

// Every placed object's, ped's and light's script engine runs with the
// entities' run bounds, one renewed after a stop too (without them a
// runaway script would hold its frame for ever); one line per engine that
// does not.
std::vector<std::string> UnboundedEngines();

// Resident memory of the process, in bytes.
std::size_t ResidentBytes();

// Heap memory in use (taken and not given back), in bytes.
std::size_t HeapInUse();

} // namespace soak
