#include "ui/WindowPass.h"

#include "ui/AutoCompleteField.h"
#include "ui/WidgetList.h"

#include "catalogues/Scenarios.h"

#include "editor_state/Editor.h"

namespace EditorUI {

void DrawAndUpdateWindows() {
    WidgetList::Get().Walk([](Widget& widget) {
        if (widget.WantsFocus())
            Editor::Get().focus = true;
        // While the scenario field holds text, its suggestion follows it;
        // an empty field keeps the suggestion it had.
        if (widget.GetKind() == WidgetAutoComplete) {
            auto& field = static_cast<AutoCompleteField&>(widget);
            if (!field.typed.empty())
                field.suggestion = CompleteScenarioName(field.typed);
        }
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
