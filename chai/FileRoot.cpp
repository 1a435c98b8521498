#include "chai/FileRoot.h"

#include "chai/Errors.h"
#include "chai/ScriptFile.h"

#include <atomic>
#include <filesystem>

namespace chai {

namespace {

namespace fs = std::filesystem;

// The path with every link on it resolved; false when nothing is there.
bool real_path(const fs::path& p, fs::path& out) {
    std::string real;
    if (!real_path_of(name_of_path(p), real))
        return false;
    out = path_of_name(real);
    return true;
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

// Where `given` really lies, checked against the root: the real path when
// inside, with the root's own in `real_root`; empty when nothing is there
// and the name lies inside. Throws file_outside_root_error otherwise.
std::string place_in_root(const FileRoot& root, const fs::path& given, const std::string& shown,
                          fs::path& real_root) {
    const fs::path folder = path_of_name(root.folder);
    fs::path real;
    if (real_path(given, real) && real_path(folder, real_root) && inside(real, real_root))
        return name_of_path(real);
    // Refused or missing: the path as written tells which.
    const bool named_inside = inside(lexical(given), lexical(folder));
    if (real.empty()) {
        if (named_inside)
            return {}; // nothing there
        throw exception::file_outside_root_error(shown, root.folder, false);
    }
    throw exception::file_outside_root_error(shown, root.folder, named_inside);
}

std::atomic<ConfinedOpenHook> g_open_hook{nullptr};

} // namespace

std::string confined_path(const FileRoot& root, const std::string& path, const std::string& shown) {
    fs::path real_root;
    return place_in_root(root, path_of_name(path), shown, real_root);
}

void set_confined_open_hook(ConfinedOpenHook hook) {
    g_open_hook.store(hook);
}

ScriptFile open_confined(const FileRoot& root, const std::string& path, const std::string& shown) {
    if (!root.bounded())
        return ScriptFile::open(path);
    // Looked at by name first, so that a name leading outside is refused
    // without opening anything there...
    fs::path real_root;
    const std::string checked = place_in_root(root, path_of_name(path), shown, real_root);
    if (checked.empty())
        return {};
    if (ConfinedOpenHook hook = g_open_hook.load())
        hook(path);
    // ... then what was opened is looked at again: a folder on the way may
    // have become a link since.
    ScriptFile file = ScriptFile::open(checked);
    if (!file.is_open())
        return file;
    std::string opened = file.real_path();
    if (opened.empty()) {
        // The system does not tell where an open file lies: it must at least
        // be the file the checked path leads to now.
        FileStamp held;
        FileStamp there;
        if (file.stamp(held) && stamp_of(checked, there) && held.id == there.id)
            opened = checked;
    }
    if (opened.empty() || !inside(path_of_name(opened), real_root))
        throw exception::file_outside_root_error(
            shown, root.folder,
            inside(lexical(path_of_name(path)), lexical(path_of_name(root.folder))));
    return file;
}

} // namespace chai
