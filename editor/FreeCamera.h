#pragma once
// The editor's free camera: its scripted camera and how fast and how wide it
// looks. One per process, made by the main loop before its first pass.
#include "host/Vector3.h"

#include <memory>

class Editor;

struct FreeCamera {
    Handle camera = 0;
    float speedMultiplier = 1.0f; // 1.5 while sprinting during a move
    float baseSpeed = 1.0f;       // the editor's camera speed
    float fieldOfView = 50.0f;    // the editor's camera field of view
};

// The record, or nullptr before the main loop has made it.
extern std::unique_ptr<FreeCamera> TheFreeCamera;

// Looking up or down stops at this pitch (degrees) either way.
inline constexpr float kFreeCameraPitchLimit = 70.0f;
// Degrees turned per unit of look value and application.
inline constexpr float kFreeCameraTurnRate = 6.0f;

// Creates and activates a scripted camera where the gameplay camera is,
// looking where it looks (eased in over 3 s), and keeps its handle in the
// record. A camera the game refuses (handle 0) is kept but not set up.
void CreateEditorCamera();

// What the main loop does for the camera when F5 opens the editor: a new
// camera, its handle copied into the editor, and the editor's configured
// speed and field of view given to the record.
void StartEditorCamera(Editor& editor);

// Left-hand direction for strafing: the view direction turned 90 degrees to
// the left; the vertical part stays sin(pitch).
Vector3 GetCameraLeftDirection(Handle camera);

// Whether the camera must stay put this pass: the editor is closed, a
// window holds the input, a text field is open, or the radial quick menu is
// on screen.
bool FreeCameraBlocked(const Editor& editor);

// One frame of looking and flying by the game's look, move and sprint
// controls. A blocked frame changes nothing, not even the multiplier.
void UpdateFreeCamera(bool blocked);
