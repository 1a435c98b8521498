#include "editor_state/Vehicle.h"

PlacedList<Vehicle> PlacedVehicles;
