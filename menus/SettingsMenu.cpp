#include "menus/SettingsMenu.h"

#include "menus/MenuBuild.h"

#include "editor/FreeCamera.h"
#include "editor_state/Editor.h"
#include "files/SettingsFile.h"
#include "formats/SettingsDocument.h"

#include <algorithm>

namespace {

constexpr float kSpeedStep = 0.05f;
constexpr float kSpeedMax = 2.0f;
constexpr float kCameraSpeedMin = 0.5f;
constexpr double kFineTuningMin = 0.05;
constexpr float kFovMin = kCameraFovMin; // formats/SettingsDocument.h
constexpr float kFovMax = kCameraFovMax;

void SetCameraSpeed(float speed) {
    Editor::Get().cameraSpeed = speed;
    if (TheFreeCamera)
        TheFreeCamera->baseSpeed = speed;
}

void SetCameraFov(float fov) {
    Editor::Get().cameraFov = fov;
    if (TheFreeCamera)
        TheFreeCamera->fieldOfView = fov;
}

template <class E> E* AddSwitch(EditorUI::Menu& menu, const char* caption, bool value) {
    E* entry = menu.Add(std::make_unique<E>(caption));
    entry->value = value;
    return entry;
}

} // namespace

EditorUI::Menu* BuildSettingsMenu(EditorUI::MenuManager& manager) {
    const Editor& editor = Editor::Get();
    EditorUI::Menu* menu = menubuild::PlainMenu(manager, "Settings");
    menu->Add(std::make_unique<EditorCameraFov>("Camera fov"))->value = editor.cameraFov;
    menu->Add(std::make_unique<EditorCameraSpeed>("Camera speed")); // filled by Refresh
    AddSwitch<SetClearPedPoolOnLoad>(*menu, "Clear ped pool on load", editor.clearPedPool);
    menu->Add(std::make_unique<EditorRotationSpeed>("Fine tuning speed"))->value =
        editor.fineTuningSpeed;
    AddSwitch<SetDebugCameraPosition>(*menu, "Show camera position", editor.showCameraPosition);
    AddSwitch<SetDebugScenariosPosition>(*menu, "Show scenario positions",
                                         editor.showScenarioPoints);
    AddSwitch<SetDebugHash>(*menu, "Show hashes of selected object", editor.showHash);
    menu->AddItem(std::make_unique<MenuSaveSettings>("Save settings"));
    return menu;
}

void EditorCameraFov::Right() {
    const float fov = Editor::Get().cameraFov;
    if (fov < kFovMax)
        SetCameraFov(std::min(fov + 1.0f, kFovMax));
    value = Editor::Get().cameraFov;
}

void EditorCameraFov::Left() {
    const float fov = Editor::Get().cameraFov;
    if (fov > kFovMin)
        SetCameraFov(std::max(fov - 1.0f, kFovMin));
    value = Editor::Get().cameraFov;
}

void EditorCameraSpeed::Right() {
    const float speed = Editor::Get().cameraSpeed;
    if (speed < kSpeedMax)
        SetCameraSpeed(speed + kSpeedStep);
    value = Editor::Get().cameraSpeed;
}

void EditorCameraSpeed::Left() {
    const float speed = Editor::Get().cameraSpeed;
    if (speed > kCameraSpeedMin)
        SetCameraSpeed(speed - kSpeedStep);
    value = Editor::Get().cameraSpeed;
}

void EditorCameraSpeed::Refresh() {
    value = Editor::Get().cameraSpeed;
}

void EditorRotationSpeed::Right() {
    float& speed = Editor::Get().fineTuningSpeed;
    if (speed < kSpeedMax) {
        speed += kSpeedStep;
        value = speed;
    }
}

void EditorRotationSpeed::Left() {
    float& speed = Editor::Get().fineTuningSpeed;
    if (static_cast<double>(speed) > kFineTuningMin) {
        speed -= kSpeedStep;
        value = speed;
    }
}

void SetClearPedPoolOnLoad::Activate() {
    bool& flag = Editor::Get().clearPedPool;
    flag = !flag;
    value = flag;
}

void SetDebugCameraPosition::Activate() {
    bool& flag = Editor::Get().showCameraPosition;
    flag = !flag;
    value = flag;
}

void SetDebugScenariosPosition::Activate() {
    bool& flag = Editor::Get().showScenarioPoints;
    flag = !flag;
    value = flag;
}

void SetDebugHash::Activate() {
    bool& flag = Editor::Get().showHash;
    flag = !flag;
    value = flag;
}

void MenuSaveSettings::Activate() {
    SaveSettings(TheFreeCamera ? TheFreeCamera->baseSpeed : Editor::Get().cameraSpeed);
}
