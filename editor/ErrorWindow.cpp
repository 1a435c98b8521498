#include "editor/ErrorWindow.h"

#include "editor/ErrorText.h"
#include "editor/MessagePanel.h"
#include "ui/UiDraw.h"
#include "ui/WidgetList.h"

#include <memory>

namespace EditorUI {

ErrorWindow::ErrorWindow(std::string title, std::string text)
    : title_(std::move(title)), text_(std::move(text)),
      wrapped_(WrapErrorText(FitErrorText(text_))) {}

void ErrorWindow::Draw() {
    DrawMessagePanel(title_);
    SetMessageBodyStyle();
    DrawPlainText(wrapped_, 0.45f, 0.4f);
}

void ErrorWindow::Update() {
    UpdateOkPrompt(*this);
}

} // namespace EditorUI

void ShowErrorWindow(std::string title, std::string text) {
    EditorUI::WidgetList::Get().Open(
        std::make_unique<EditorUI::ErrorWindow>(std::move(title), std::move(text)));
}
