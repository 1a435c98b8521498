#pragma once
// A placed vehicle.
#include "host/Vector3.h"

#include <vector>

struct Vehicle {
    Handle handle = 0;
    GameHash model = 0;
    Vector3 position;
    Vector3 rotation; // zero while placing; filled when the selection is accepted
};

// The placed vehicles, by value, in placing and loading order.
extern std::vector<Vehicle> PlacedVehicles;
