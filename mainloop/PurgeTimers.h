#pragma once
// Deadlines of the main loop's two 900 ms timers, first set when the library
// loads: trains 10 ms and deleted world objects 200 ms after the load.
#include <cstdint>

extern std::uint32_t TrainPurgeTick;
extern std::uint32_t DeletedObjectPurgeTick;

std::uint32_t InitTrainPurgeTick();
std::uint32_t InitDeletedObjectPurgeTick();
