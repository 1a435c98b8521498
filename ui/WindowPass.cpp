#include "ui/WindowPass.h"

#include "ui/WidgetList.h"

#include "editor/Editor.h"

namespace EditorUI {

void DrawAndUpdateWindows() {
    WidgetList::Get().Walk([](Widget& widget) {
        if (widget.WantsFocus())
            Editor::Get().focus = true;
        // The scenario field's completion (CompleteScenarioName of the typed
        // text) is filled in here once the scenario search exists.
        widget.Draw();
        widget.Update();
        return true;
    });
}

void CloseInfoWindows() {
    WidgetList::Get().Walk([](Widget& widget) {
        if (widget.GetKind() == WidgetInfo)
            widget.Close();
        return true;
    });
}

} // namespace EditorUI
