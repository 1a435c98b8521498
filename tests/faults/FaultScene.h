// The editor running in the simulated game for the fault cases: the whole
// library started, frames run, and the checks every case ends with.
#pragma once

#include "sim/Host.h"

#include <string>
#include <vector>

namespace faults {

// A settings file that loads without a log line.
extern const char* const kWholeSettings;

// An <Object> element of a map file.
std::string ObjectElement(std::int32_t model, float x, float y, float z);
std::string VehicleElement(std::int32_t model, float x);
std::string PedElement(std::int32_t model, float x);
std::string MapText(const std::vector<std::string>& elements);

// Starts the library and runs the frames of start-up, until the autoload
// step has reported (one map at most).
void Start(sim::Host& host);

// The editor is alive: F5 opens it (its mode changes and the next frames
// run), F5 again closes it.
void ExpectEditorRuns(sim::Host& host);

// Every placed object, ped and vehicle record names an entity the game has.
void ExpectEveryRecordExists(sim::Host& host);

bool HasLine(const std::vector<std::string>& lines, const std::string& line);
// Whether any line starts with `prefix`.
bool HasLineStarting(const std::vector<std::string>& lines, const std::string& prefix);

} // namespace faults
