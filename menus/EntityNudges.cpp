#include "menus/EntityNudges.h"

#include "editor_state/Editor.h"
#include "host/EntityNatives.h"

float Component(const Vector3& v, Axis axis) {
    switch (axis) {
    case Axis::X:
        return v.x;
    case Axis::Y:
        return v.y;
    default:
        return v.z;
    }
}

void SetComponent(Vector3& v, Axis axis, float value) {
    switch (axis) {
    case Axis::X:
        v.x = value;
        break;
    case Axis::Y:
        v.y = value;
        break;
    default:
        v.z = value;
        break;
    }
}

float NudgeSelectedPosition(Axis axis, bool right) {
    const Editor& editor = Editor::Get();
    const Handle handle = editor.selectedObject;
    Vector3 at = game::entity::GetEntityPosition(handle, 1, 0);
    const float step = editor.fineTuningSpeed * 0.02f;
    // Right moves towards lower x and y but higher z.
    const bool raise = axis == Axis::Z ? right : !right;
    SetComponent(at, axis, Component(at, axis) + (raise ? step : -step));
    game::entity::SetEntityPosition(handle, at.x, at.y, at.z, 0, 0, 0);
    return Component(at, axis);
}

float TurnSelected(Axis axis, float degrees) {
    const Handle handle = Editor::Get().selectedObject;
    Vector3 rotation = game::entity::GetEntityRotation(handle);
    SetComponent(rotation, axis, Component(rotation, axis) + degrees);
    game::entity::SetEntityRotation(handle, rotation.x, rotation.y, rotation.z);
    return Component(rotation, axis);
}
