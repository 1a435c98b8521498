#include "editor/FreeCamera.h"

#include "editor/RadialQuickMenu.h"
#include "editor_state/Editor.h"
#include "host/CameraNatives.h"
#include "host/ControlNatives.h"
#include "host/Raycast.h"
#include "host/ScriptCameraNatives.h"
#include "host/ScriptHudNatives.h"
#include "host/WorldNatives.h"
#include "ui/InputState.h"

#include <cmath>

std::unique_ptr<FreeCamera> TheFreeCamera;

namespace {

constexpr std::uint32_t kScriptedCameraType = 26379945; // 0x019286A9

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kQuarterTurn = 1.5707964f;
// The diagonal moves' factor, 5/11.
constexpr float kDiagonal = 0.45454544f;
constexpr float kSprint = 1.5f;

bool Pressed(const char* control) {
    return game::control::IsGameControlPressed(game::world::HashString(control));
}

float LookValue(const char* control) {
    return game::hud::GetGameControlNormal(game::world::HashString(control));
}

Vector3 Add(const Vector3& a, const Vector3& b) {
    return Vector3(a.x + b.x, a.y + b.y, a.z + b.z);
}
Vector3 Sub(const Vector3& a, const Vector3& b) {
    return Vector3(a.x - b.x, a.y - b.y, a.z - b.z);
}
Vector3 Scale(const Vector3& a, float s) {
    return Vector3(a.x * s, a.y * s, a.z * s);
}

// One application: the camera goes to `position` and turns by the look
// values from its current rotation, pitch held within the limits.
struct Look {
    const FreeCamera& record;
    float lr;
    float ud;

    void Apply(const Vector3& position) const {
        Vector3 rotation = game::camera::GetCamRot(record.camera, 0);
        float pitch = rotation.x - kFreeCameraTurnRate * ud;
        if (pitch >= kFreeCameraPitchLimit)
            pitch = kFreeCameraPitchLimit;
        if (pitch <= -kFreeCameraPitchLimit)
            pitch = -kFreeCameraPitchLimit;
        float yaw = rotation.z - kFreeCameraTurnRate * lr;
        game::camera::SetCameraTransformAndFov(record.camera, position.x, position.y, position.z,
                                               pitch, yaw, record.fieldOfView);
    }
};

} // namespace

void CreateEditorCamera() {
    if (!TheFreeCamera)
        TheFreeCamera = std::make_unique<FreeCamera>();
    Handle camera = game::camera::CreateCamByType(static_cast<GameHash>(kScriptedCameraType), true);
    TheFreeCamera->camera = camera;
    if (camera == 0)
        return; // nothing to render through: the gameplay camera stays
    game::camera::SetCamActive(camera, true);
    game::camera::RenderScriptCams(true, false, 3000, true, false, true);
    Vector3 position = game::camera::GetGameplayCamCoord();
    game::camera::SetCameraCoords(camera, position.x, position.y, position.z);
    Vector3 rotation = game::camera::GetGameplayCamRot(0);
    game::camera::SetCamRot(camera, rotation.x, rotation.y, rotation.z, 0);
}

void StartEditorCamera(Editor& editor) {
    CreateEditorCamera();
    editor.cameraHandle = TheFreeCamera->camera;
    TheFreeCamera->fieldOfView = editor.cameraFov;
    TheFreeCamera->baseSpeed = editor.cameraSpeed;
}

Vector3 GetCameraLeftDirection(Handle camera) {
    Vector3 rotation = game::camera::GetCamRot(camera, 0);
    float pitch = rotation.x * kDegreesToRadians;
    float yaw = rotation.z * kDegreesToRadians + kQuarterTurn;
    float flat = std::fabs(std::cos(pitch));
    return Vector3(-std::sin(yaw) * flat, std::cos(yaw) * flat, std::sin(pitch));
}

bool FreeCameraBlocked(const Editor& editor) {
    // While the game is played the camera is gone and the controls are the
    // player's. A radial menu without a wheel on screen (the window list was
    // emptied under it) must not hold the camera.
    const EditorUI::InputState& input = EditorUI::InputState::Get();
    return editor.IsClosed() || input.WindowHasKeys() ||
           (input.RadialMenu() && RadialQuickMenuOpen());
}

void UpdateFreeCamera(bool blocked) {
    if (blocked || !TheFreeCamera || TheFreeCamera->camera == 0)
        return;
    FreeCamera& record = *TheFreeCamera;
    const Handle camera = record.camera;
    const float s = record.baseSpeed;
    float m = 1.0f;
    const Look look{record, LookValue("INPUT_LOOK_LR"), LookValue("INPUT_LOOK_UD")};

    // Turn and set the field of view every frame, moving or not.
    look.Apply(game::camera::GetCameraPosition(camera));

    const auto finish = [&] { record.speedMultiplier = m; };

    if (Pressed("INPUT_MOVE_UP_ONLY")) {
        if (Pressed("INPUT_SPRINT"))
            m = kSprint;
        const Vector3 left = GetCameraLeftDirection(camera);
        const Vector3 at = game::camera::GetCameraPosition(camera);
        const Vector3 view = GetCameraDirection(camera);
        if (Pressed("INPUT_MOVE_LEFT_ONLY")) {
            look.Apply(
                Add(at, Scale(Add(Scale(left, 0.5f * m * kDiagonal), Scale(view, kDiagonal)), s)));
            return finish();
        }
        if (Pressed("INPUT_MOVE_RIGHT_ONLY")) {
            look.Apply(Add(at, Scale(Sub(view, Scale(left, 0.5f * m)), kDiagonal * s)));
            return finish();
        }
        look.Apply(Add(at, Scale(view, 0.5f * m * s)));
    }
    if (Pressed("INPUT_MOVE_DOWN_ONLY")) {
        if (Pressed("INPUT_SPRINT"))
            m = kSprint;
        const Vector3 at = game::camera::GetCameraPosition(camera);
        const Vector3 view = GetCameraDirection(camera);
        const Vector3 left = GetCameraLeftDirection(camera);
        if (Pressed("INPUT_MOVE_LEFT_ONLY")) {
            look.Apply(Sub(at, Scale(Sub(view, Scale(left, 0.5f * m)), kDiagonal * s)));
            return finish();
        }
        if (Pressed("INPUT_MOVE_RIGHT_ONLY")) {
            look.Apply(
                Sub(at, Scale(Add(Scale(left, 0.5f * m * kDiagonal), Scale(view, kDiagonal)), s)));
            return finish();
        }
        look.Apply(Sub(at, Scale(view, 0.5f * m * s)));
    }
    // Strafing keeps the height.
    if (Pressed("INPUT_MOVE_RIGHT_ONLY")) {
        if (Pressed("INPUT_SPRINT"))
            m = kSprint;
        const Vector3 at = game::camera::GetCameraPosition(camera);
        const Vector3 left = GetCameraLeftDirection(camera);
        look.Apply(Vector3(at.x - left.x * 0.5f * m * s, at.y - left.y * 0.5f * m * s, at.z));
    }
    if (Pressed("INPUT_MOVE_LEFT_ONLY")) {
        if (Pressed("INPUT_SPRINT"))
            m = kSprint;
        const Vector3 at = game::camera::GetCameraPosition(camera);
        const Vector3 left = GetCameraLeftDirection(camera);
        look.Apply(Vector3(at.x + left.x * 0.5f * m * s, at.y + left.y * 0.5f * m * s, at.z));
    }
    finish();
}
