// The operating-system calls of platform/System.h on Windows.
#include "platform/System.h"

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
    // them), never in the ANSI code page.
    std::vector<FolderEntry> entries;
    const std::string pattern = folder + "/*.*";
    const int wideLength =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, pattern.c_str(), -1, nullptr, 0);
    if (wideLength <= 0)
        return entries;
    std::wstring widePattern(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, pattern.c_str(), -1, widePattern.data(),
                        wideLength);
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(widePattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return entries;
    do {
        const int length =
            WideCharToMultiByte(CP_UTF8, 0, data.cFileName, -1, nullptr, 0, nullptr, nullptr);
        std::string name(length > 0 ? static_cast<std::size_t>(length - 1) : 0, '\0');
        if (length > 1)
            WideCharToMultiByte(CP_UTF8, 0, data.cFileName, -1, name.data(), length, nullptr,
                                nullptr);
        entries.push_back({std::move(name), static_cast<std::uint32_t>(data.dwFileAttributes)});
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return entries;
}

} // namespace platform
