#pragma once
// The game's working folder: the process works inside it (relative paths
// such as "Kestrin/log.txt" resolve there), and it holds the Kestrin/ tree.
#include <filesystem>

namespace sim {

class WorkFolder {
public:
    // An empty path makes a fresh temporary folder, removed again at the end.
    explicit WorkFolder(const std::filesystem::path& folder);
    ~WorkFolder();
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool temporary_ = false;
};

} // namespace sim
