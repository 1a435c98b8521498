#include "editor/Editor.h"

#include "platform/System.h"

Editor::Editor() : upkeepTick(platform::GetTickCount() + 200) {}

Editor& Editor::Get() {
    static std::unique_ptr<Editor> editor(new Editor());
    return *editor;
}

namespace {
// The editor exists before the entry point runs.
const bool InitEditorPointer = (Editor::Get(), true);
} // namespace
