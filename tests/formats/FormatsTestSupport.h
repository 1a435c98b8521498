// Helpers of the format tests: a scratch folder, whole-file reads and
// writes, the map fixtures (KESTRIN_MAP_FIXTURES, the fixtures folder beside
// this file) and report lines readable in test failures.
#pragma once

#include "formats/ReadReport.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace formats_test {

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

// A file of the fixtures folder, whole.
inline std::string Fixture(const std::string& name) {
    return ReadWhole(std::string(KESTRIN_MAP_FIXTURES) + "/" + name);
}

} // namespace formats_test

// Readable report lines in test failures.
inline void PrintTo(const ReportLine& line, std::ostream* out) {
    *out << "{" << line.level << ", \"" << line.text << "\"}";
}
