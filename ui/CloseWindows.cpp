/*
 * Both typed closers end in RemoveWidget, which takes the widget off the list and clears the
 * editor's textEntry flag, whichever widget it was.
 */
#include "ui/CloseWindows.h"

#include "ui/AutoCompleteField.h"
#include "ui/InputField.h"
#include "ui/WidgetList.h"

#include "editor_state/Editor.h"

namespace EditorUI {

void RemoveWidget(Widget* widget) {
    WidgetList::Get().Remove(widget);
    Editor::Get().textEntry = false;
}

void CloseInputField(InputField* field) {
    RemoveWidget(field);
}

void CloseAutoCompleteField(AutoCompleteField* field) {
    RemoveWidget(field);
}

} // namespace EditorUI
