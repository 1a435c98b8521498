#include "menus/PropertyRows.h"

#include "editor_state/Editor.h"
#include "host/CameraNatives.h"
#include "host/NativeInvoke.h"
#include "host/PromptManager.h"

namespace menurows {

void OpenPlacedList(const EditorUI::MenuItemBase& entry,
                    EditorUI::Menu* (*build)(EditorUI::MenuManager&)) {
    EditorUI::Menu* owner = entry.owner;
    if (Editor::Get().busy || owner == nullptr || owner->manager == nullptr)
        return;
    owner->manager->OpenMenu(build(*owner->manager));
}

std::optional<Handle> ChosenRowHandle(const std::string& caption) {
    if (Editor::Get().busy)
        return std::nullopt; // an accept still held selects nothing
    PromptManager::Get().Hide("SelectObject");
    return ParseHandle(caption);
}

void AimEditorCamera(Vector3 from, Vector3 at) {
    const Handle camera = Editor::Get().cameraHandle;
    SetCameraCoords(camera, from.x, from.y, from.z);
    native::Invoke(0x948B39341C3A40C2, camera, at.x, at.y, at.z);
}

} // namespace menurows
