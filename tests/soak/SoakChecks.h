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

// Resident memory of the process, in bytes.
std::size_t ResidentBytes();

// Heap memory in use (taken and not given back), in bytes.
std::size_t HeapInUse();

} // namespace soak
