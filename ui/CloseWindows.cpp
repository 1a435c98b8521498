#include "ui/CloseWindows.h"

#include "ui/AutoCompleteField.h"
#include "ui/InputField.h"
#include "ui/InputState.h"
#include "ui/WidgetList.h"

namespace EditorUI {

void RemoveWidget(Widget* widget) {
    WidgetList::Get().Remove(widget);
    InputState::Get().EndTextEntry();
}

void CloseInputField(InputField* field) {
    RemoveWidget(field);
}

void CloseAutoCompleteField(AutoCompleteField* field) {
    RemoveWidget(field);
}

} // namespace EditorUI
