#pragma once
// The editor's message box for errors the player must see: failed entity
// scripts when the editor opens, and the file readers' problems. It takes
// the keyboard until its "OK" hold completes.
#include "ui/Widget.h"

#include <string>

namespace EditorUI {

class ErrorWindow : public Widget {
public:
    // The window keeps its own copies of both texts; the text shown is cut
    // to kErrorTextRoom characters and broken into lines once, here.
    ErrorWindow(std::string title, std::string text);

    bool WantsFocus() const override { return true; }
    int GetKind() const override { return WidgetError; }
    void Draw() override;
    // The "OK" hold; a completed hold removes the window.
    void Update() override;

    const std::string& title() const { return title_; }
    // The text as given.
    const std::string& text() const { return text_; }
    // The text as drawn: cut to the window's room and broken into lines.
    const std::string& wrapped() const { return wrapped_; }

private:
    std::string title_;
    std::string text_;
    std::string wrapped_;
};

} // namespace EditorUI

using EditorUI::ErrorWindow;

// Appends a new ErrorWindow to the window list (the way loaders and
// Editor::Open show errors).
void ShowErrorWindow(std::string title, std::string text);
