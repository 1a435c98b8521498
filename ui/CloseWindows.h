#pragma once
// Closing a window from outside it: each takes the window out of the window
// list (destroying it) and clears the editor's text-entry flag.

namespace EditorUI {

class Widget;
class InputField;
class AutoCompleteField;

void RemoveWidget(Widget* widget);
void CloseInputField(InputField* field);
void CloseAutoCompleteField(AutoCompleteField* field);

} // namespace EditorUI
