#include "editor/ErrorWindow.h"

#include "ui/WidgetList.h"

#include <memory>

namespace EditorUI {

ErrorWindow::ErrorWindow(std::string title, std::string text)
    : title_(std::move(title)), text_(std::move(text)) {}

// Drawing and the "OK" prompt belong to the editor's windows; this window
// only carries its texts so far.
void ErrorWindow::Draw() {}

void ErrorWindow::Update() {}

} // namespace EditorUI

void ShowErrorWindow(std::string title, std::string text) {
    EditorUI::WidgetList::Get().Open(
        std::make_unique<EditorUI::ErrorWindow>(std::move(title), std::move(text)));
}
