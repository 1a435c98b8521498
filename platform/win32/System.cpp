// The operating-system calls of platform/System.h on Windows.
#include "platform/System.h"

#include <windows.h>

namespace platform {

std::uint32_t GetTickCount() {
    return ::GetTickCount();
}

std::int16_t GetKeyState(int virtualKey) {
    return ::GetKeyState(virtualKey);
}

std::vector<FolderEntry> EnumerateFolder(const std::string& folder) {
    std::vector<FolderEntry> entries;
    WIN32_FIND_DATAA data;
    const std::string pattern = folder + "/*.*";
    HANDLE find = FindFirstFileA(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return entries;
    do {
        entries.push_back({data.cFileName, static_cast<std::uint32_t>(data.dwFileAttributes)});
    } while (FindNextFileA(find, &data));
    FindClose(find);
    return entries;
}

} // namespace platform
