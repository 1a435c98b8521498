#pragma once
// Fine steps on the selected object or pickup (the Editor's selected
// object-or-pickup handle), shared by the object and pickup menus.
#include "host/Vector3.h"

enum class Axis { X, Y, Z };

float Component(const Vector3& v, Axis axis);
void SetComponent(Vector3& v, Axis axis, float value);

// Moves the selected entity by fine-tuning speed x 0.02 along the axis:
// Right lowers x and y and raises z, Left does the opposite. Returns the new
// coordinate.
float NudgeSelectedPosition(Axis axis, bool right);
// Turns the selected entity by `degrees` about the axis; returns the new
// component as computed (not read back).
float TurnSelected(Axis axis, float degrees);
