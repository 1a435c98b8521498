#include "entities/LibraryModule.h"

#include "chai/Module.h"
#include "chai/SystemPath.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

LibraryModuleSearch::LibraryModuleSearch(std::vector<std::string> folders)
    : folders_(std::move(folders)) {}

std::optional<std::string> LibraryModuleSearch::Folder() {
    std::lock_guard lock(mutex_);
    if (looks_ > 0)
        return folder_;
    ++looks_;
    const std::vector<std::string> names = LibraryModuleFileNames();
    for (const std::string& folder : folders_) {
        const std::filesystem::path dir = chai::path_of_name(folder);
        if (!dir.is_absolute())
            continue; // a relative folder would be looked up by the loader
        for (const std::string& name : names) {
            std::error_code error;
            if (std::filesystem::is_regular_file(dir / name, error)) {
                folder_ = folder;
                return folder_;
            }
        }
    }
    return folder_;
}

void LibraryModuleSearch::Unusable() {
    std::lock_guard lock(mutex_);
    looks_ = std::max(looks_, 1);
    folder_.reset();
    unusable_ = true;
}

bool LibraryModuleSearch::IsUnusable() const {
    std::lock_guard lock(mutex_);
    return unusable_;
}

const std::vector<std::string>& LibraryModuleSearch::Folders() const {
    return folders_;
}

int LibraryModuleSearch::Looks() const {
    std::lock_guard lock(mutex_);
    return looks_;
}

std::vector<std::string> LibraryModuleFileNames() {
    return chai::module_file_names("chaiscript_stdlib-" + chai::engine_version());
}

std::vector<std::string> ShippedModuleFolders() {
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error)
        return {};
    // In UTF-8, as the engine names files (not in the ANSI code page).
    return {chai::name_of_path(here / "Kestrin" / "modules")};
}

LibraryModuleSearch& ProcessModuleSearch() {
    static LibraryModuleSearch search(ShippedModuleFolders());
    return search;
}
