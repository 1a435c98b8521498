#pragma once
// Closing a window from outside it: each takes the window out of the window
// list (destroying it) and ends the text entry (InputState::EndTextEntry).

namespace EditorUI {

class Widget;
class InputField;
class AutoCompleteField;

void RemoveWidget(Widget* widget);
void CloseInputField(InputField* field);
void CloseAutoCompleteField(AutoCompleteField* field);

} // namespace EditorUI
