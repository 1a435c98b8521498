#pragma once
// A placed vehicle.
#include "entities/PlacedList.h"
#include "host/Vector3.h"

#include <vector>

struct Vehicle {
    Handle handle = 0;
    GameHash model = 0;
    Vector3 position;
    Vector3 rotation; // zero while placing; filled when the selection is accepted
    // Set from the vehicle menu for this session; the map file has no place
    // for them.
    bool undriveable = false;
    float dirtLevel = 0.0f;
};

// The placed vehicles, by value, in placing and loading order.
extern PlacedList<Vehicle> PlacedVehicles;
