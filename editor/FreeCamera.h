#pragma once
// The editor's free camera: its scripted camera and how fast and how wide it
// looks. One per process, made by the main loop before its first pass.
#include "host/Vector3.h"

#include <memory>

struct FreeCamera {
    Handle camera = 0;
    float speedMultiplier = 1.0f; // 1.5 while sprinting during a move
    float baseSpeed = 1.0f;       // the editor's camera speed
    float fieldOfView = 50.0f;    // the editor's camera field of view
};

// The record, or nullptr before the main loop has made it.
extern std::unique_ptr<FreeCamera> TheFreeCamera;
