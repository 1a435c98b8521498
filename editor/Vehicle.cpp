#include "editor/Vehicle.h"

std::vector<Vehicle> PlacedVehicles;
