#pragma once
// The name of a model hash, from the editor's object, ped and vehicle
// catalogues, for the terminal view: "P_CANNONBARREL01X". Empty for a hash no
// catalogue names.
#include <cstdint>
#include <string>

std::string ModelName(std::uint32_t hash);
