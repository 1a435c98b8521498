#include "menus/PropertyRows.h"

#include "editor_state/Editor.h"
#include "host/CameraNatives.h"
#include "host/PromptManager.h"
#include "ui/InputState.h"

namespace menurows {

void OpenPlacedList(const EditorUI::MenuItemBase& entry,
                    EditorUI::Menu* (*build)(EditorUI::MenuManager&)) {
    EditorUI::Menu* owner = entry.owner;
    if (EditorUI::InputState::Get().Busy() || owner == nullptr || owner->manager == nullptr)
        return;
    owner->manager->OpenMenu(build(*owner->manager));
}

std::optional<Handle> ChosenRowHandle(const std::string& caption) {
    if (EditorUI::InputState::Get().Busy())
        return std::nullopt; // an accept still held selects nothing
    PromptManager::Get().Hide("SelectObject");
    return ParseHandle(caption);
}

void AimEditorCamera(Vector3 from, Vector3 at) {
    const Handle camera = Editor::Get().cameraHandle;
    game::camera::SetCameraCoords(camera, from.x, from.y, from.z);
    game::camera::PointCamAtCoord(camera, at.x, at.y, at.z);
}

} // namespace menurows
