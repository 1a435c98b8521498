#include "files/ListFiles.h"

#include "platform/System.h"

std::vector<std::string> ListFiles(const std::string& folder) {
    std::vector<std::string> names;
    for (const platform::FolderEntry& entry : platform::EnumerateFolder(folder))
        if ((entry.attributes & platform::kFileAttributeDirectory) == 0)
            names.push_back(entry.name);
    return names;
}
