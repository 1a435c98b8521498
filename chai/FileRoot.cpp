#include "chai/FileRoot.h"

#include "chai/Errors.h"

#include <cstdlib>
#include <filesystem>

namespace chai {

namespace {

namespace fs = std::filesystem;

// The path with every link on it resolved; false when nothing is there.
bool real_path(const fs::path& p, fs::path& out) {
#ifdef _WIN32
    std::error_code ec;
    out = fs::canonical(p, ec);
    return !ec;
#else
    char* real = ::realpath(p.c_str(), nullptr);
    if (real == nullptr)
        return false;
    out = real;
    std::free(real);
    return true;
#endif
}

// Absolute and without "." and ".." parts, links left as they are.
fs::path lexical(const fs::path& p) {
    std::error_code ec;
    fs::path out = fs::absolute(p, ec).lexically_normal();
    if (!out.has_filename() && out.has_relative_path())
        out = out.parent_path(); // "folder/" names the folder
    return out;
}

bool inside(const fs::path& file, const fs::path& folder) {
    const fs::path rel = file.lexically_relative(folder);
    return !rel.empty() && rel != "." && *rel.begin() != "..";
}

} // namespace

std::string confined_path(const FileRoot& root, const std::string& path, const std::string& shown) {
    const fs::path given(path);
    const fs::path folder(root.folder);
    fs::path real;
    fs::path real_root;
    if (real_path(given, real) && real_path(folder, real_root) && inside(real, real_root))
        return real.string();
    // Refused or missing: the path as written tells which.
    const bool named_inside = inside(lexical(given), lexical(folder));
    if (real.empty()) {
        if (named_inside)
            return {}; // nothing there
        throw exception::file_outside_root_error(shown, root.folder, false);
    }
    throw exception::file_outside_root_error(shown, root.folder, named_inside);
}

} // namespace chai
