// Helpers of the file tests: those of the format tests, and the error
// windows of the window list.
#pragma once

#include "editor/ErrorWindow.h"
#include "tests/formats/FormatsTestSupport.h"
#include "ui/WidgetList.h"

#include <string>
#include <utility>
#include <vector>

namespace files_test {

// (title, text) of every error window in the window list, in order.
inline std::vector<std::pair<std::string, std::string>> ErrorWindows() {
    std::vector<std::pair<std::string, std::string>> windows;
    EditorUI::WidgetList::Get().Walk([&](EditorUI::Widget& widget) {
        if (widget.GetKind() == EditorUI::WidgetError) {
            auto& window = static_cast<EditorUI::ErrorWindow&>(widget);
            windows.emplace_back(window.title(), window.text());
        }
        return true;
    });
    return windows;
}

} // namespace files_test
