#pragma once
// Where the script library's standard-library module is: a light's run-time
// engine loads it. The folders are looked through once per process and the
// answer is kept, so that a map of many lights does not look again for each.
// Only full paths in the folders the editor ships the module in are tried:
// never a bare name, which the system's loader would also look for in the
// game's own folder. Where no file is there, the script library offers its
// own compiled-in copy under the module's name (chai::load_module): the
// editor's library ships the module that way.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class LibraryModuleSearch {
public:
    explicit LibraryModuleSearch(std::vector<std::string> folders);

    // The folder (a full path) holding the module, or nothing. The first
    // call looks; later calls give the same answer.
    std::optional<std::string> Folder();
    // The module in the folder found would not load: later calls give
    // nothing, and IsUnusable says not to try again.
    void Unusable();
    bool IsUnusable() const;
    // The folders looked through.
    const std::vector<std::string>& Folders() const;
    // How often the folders were looked through (once at most).
    int Looks() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> folders_;
    std::optional<std::string> folder_;
    int looks_ = 0;
    bool unusable_ = false;
};

// The module's file name as the script library's loader tries it, in order
// ("lib" and no prefix, the platform's suffix and none).
std::vector<std::string> LibraryModuleFileNames();

// The folder the editor ships the module in, as a full path: Kestrin/modules
// in the game's folder.
std::vector<std::string> ShippedModuleFolders();

// The process's search, over the shipped folders.
LibraryModuleSearch& ProcessModuleSearch();
