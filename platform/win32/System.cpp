// The operating-system calls of platform/System.h on Windows.
#include "platform/System.h"

#include "platform/WidePath.h"

#include <windows.h>

#include <utility>

namespace platform {

std::uint32_t GetTickCount() {
    return ::GetTickCount();
}

std::int16_t GetKeyState(int virtualKey) {
    return ::GetKeyState(virtualKey);
}

std::vector<FolderEntry> EnumerateFolder(const std::string& folder) {
    // Names in UTF-8 both ways (as the editor's files and scripts hold
    // them), never in the ANSI code page; a long folder name through the
    // "\\?\" prefix (platform/WidePath.h).
    std::vector<FolderEntry> entries;
    std::wstring pattern;
    if (!WidePath(folder + "/*.*", pattern))
        return entries;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return entries;
    do {
        entries.push_back(
            {Utf8Name(data.cFileName), static_cast<std::uint32_t>(data.dwFileAttributes)});
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return entries;
}

} // namespace platform
