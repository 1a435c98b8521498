#pragma once
// The editor's error window: a titled message the player confirms. File
// readers and the editor's opening show theirs through ShowErrorWindow.
#include "ui/Widget.h"

#include <string>

namespace EditorUI {

class ErrorWindow : public Widget {
public:
    ErrorWindow(std::string title, std::string text); // the window owns copies of both texts
    bool WantsFocus() const override { return true; }
    int GetKind() const override { return WidgetError; }
    void Draw() override;
    void Update() override;

    const std::string& title() const { return title_; }
    const std::string& text() const { return text_; }

private:
    std::string title_;
    std::string text_;
};

} // namespace EditorUI

// Appends a new ErrorWindow to the window list.
void ShowErrorWindow(std::string title, std::string text);
