#include "editor/Vehicle.h"

PlacedList<Vehicle> PlacedVehicles;
