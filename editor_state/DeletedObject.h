#pragma once
// A world object the map removes: its model and where it stands.
#include "host/Vector3.h"

#include <vector>

struct DeletedObject {
    std::int32_t model = 0;
    Vector3 position;

    DeletedObject(std::int32_t model_, const Vector3& position_)
        : model(model_), position(position_) {}
};

extern std::vector<DeletedObject> DeletedObjects;
