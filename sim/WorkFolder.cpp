#include "sim/WorkFolder.h"

#include <cstdlib>
#ifdef _WIN32
#include <io.h>
#endif
#include <stdexcept>
#include <string>
#include <system_error>

namespace sim {

WorkFolder::WorkFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / "kestrin-sim-XXXXXX").string();
#ifdef _WIN32
        if (_mktemp_s(pattern.data(), pattern.size() + 1) != 0 || !fs::create_directory(pattern))
#else
        if (mkdtemp(pattern.data()) == nullptr)
#endif
            throw std::runtime_error("cannot make a temporary working folder");
        path_ = pattern;
        temporary_ = true;
    } else {
        fs::create_directories(folder);
        path_ = fs::absolute(folder);
    }
    for (const char* sub : {"Kestrin/Maps/Autoload", "Kestrin/Objects", "Kestrin/scripts"})
        fs::create_directories(path_ / sub);
    previous_ = fs::current_path();
    fs::current_path(path_);
}

WorkFolder::~WorkFolder() {
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    if (temporary_)
        std::filesystem::remove_all(path_, ec);
}

} // namespace sim
