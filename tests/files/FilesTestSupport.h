// Helpers of the file tests: a scratch folder, whole-file reads, and the
// error windows of the window list.
#pragma once

#include "editor/ErrorWindow.h"
#include "files/ReadReport.h"
#include "ui/WidgetList.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace files_test {

class ScratchFolder {
public:
    ScratchFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("kestrin_files_" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteWhole(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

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

// Readable report lines in test failures.
inline void PrintTo(const ReportLine& line, std::ostream* out) {
    *out << "{" << line.level << ", \"" << line.text << "\"}";
}
