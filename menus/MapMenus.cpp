#include "menus/MapMenus.h"

#include "menus/MenuBuild.h"

#include "ui/MessageWindows.h"
#include "ui/SaveMapInputfield.h"
#include "ui/WidgetList.h"

#include "editor_state/Editor.h"
#include "files/ListFiles.h"
#include "files/LoadMap.h"
#include "files/SaveMap.h"
#include "host/Log.h"
#include "ui/InputState.h"

namespace {

const std::string kMapsFolder = "Kestrin/Maps";
constexpr const char* kBusyEditing = "Finish placing or editing first";

// Tells the player why a map row did nothing.
void RefuseWhileEditing(EditorUI::MenuItemBase& entry) {
    Logger::Write(Logger::Get(), Warning, "Map not changed while placing or editing");
    entry.ShowStatus(kBusyEditing);
}

} // namespace

std::string OfferedMapName(const std::string& currentMapName) {
    std::string name = currentMapName;
    const std::size_t slash = name.rfind('/');
    if (slash != std::string::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

bool MapChangeAllowed() {
    const EditorMode mode = Editor::Get().mode;
    return mode == ModeIdle || !IsEditorOpen(mode);
}

EditorUI::Menu* BuildMapsMenu(EditorUI::MenuManager& manager) {
    auto menu =
        std::make_unique<EditorUI::Menu>(std::make_unique<EditorUI::MenuItemListTitle>("Maps"));
    for (std::string& name : ListFiles(kMapsFolder))
        menu->AddItem(std::make_unique<MenuLoadMap>(std::move(name)));
    return manager.RegisterTransient(std::move(menu));
}

void MenuSaveSelect::Activate() {
    EditorUI::InputState& input = EditorUI::InputState::Get();
    if (input.Busy())
        return;
    input.SetBusyUntilAcceptReleased();
    const Editor& editor = Editor::Get();
    EditorUI::WidgetList& windows = EditorUI::WidgetList::Get();
    if (windows.CountOfKind(EditorUI::WidgetSaveMapInput) > 0 ||
        windows.CountOfKind(EditorUI::WidgetCardNote) > 0)
        return;
    auto field =
        std::make_unique<EditorUI::SaveMapInputfield>(OfferedMapName(editor.currentMapName));
    field->save = [](const std::string& name) { SaveMap(name); };
    windows.Append(std::move(field));
}

void CallLoadMapList::Activate() {
    if (owner == nullptr || owner->manager == nullptr)
        return;
    owner->manager->OpenMenu(BuildMapsMenu(*owner->manager));
}

void MenuUnloadMap::Activate() {
    EditorUI::InputState& input = EditorUI::InputState::Get();
    if (input.Busy())
        return;
    if (!MapChangeAllowed()) {
        RefuseWhileEditing(*this);
        return;
    }
    auto check = std::make_unique<EditorUI::UnloadMapCheck>();
    check->unload = [] {
        // The answer comes frames later; the editor may have moved on.
        if (!MapChangeAllowed()) {
            Logger::Write(Logger::Get(), Warning, "Map not changed while placing or editing");
            return false;
        }
        Editor::Get().UnloadMap();
        return true;
    };
    EditorUI::WidgetList::Get().Append(std::move(check));
    input.FocusWindow();
}

void MenuLoadMap::Activate() {
    if (EditorUI::InputState::Get().Busy())
        return;
    if (!MapChangeAllowed()) {
        RefuseWhileEditing(*this);
        return;
    }
    LoadMap(kMapsFolder + "/" + caption);
}
