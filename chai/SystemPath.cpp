/*
 * Checks names for well-formed UTF-8 and, on Windows, converts them to wide paths and back. There
 * system_path widens a name, directly when it is ASCII and through path_of_name otherwise, and
 * makes it absolute only when it is long. No state is kept between calls, but the result for a
 * relative name can depend on the process's current directory.
 */
#include "chai/SystemPath.h"

#include "chai/Utf8.h"

#include <algorithm>
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace chai {

bool is_utf8_name(std::string_view name) {
    // Each pass drops one whole character, so the loop ends; an empty name passes.
    while (!name.empty()) {
        const std::size_t n = utf8_length(name);
        if (n == 0)
            return false;
        name.remove_prefix(n);
    }
    return true;
}

#ifdef _WIN32

std::filesystem::path path_of_name(std::string_view name) {
    if (name.empty())
        return {};
    const int size = static_cast<int>(name.size());
    // The first call only measures. Given an explicit size, it counts no terminator, so n is
    // exactly the string's length.
    const int n = MultiByteToWideChar(CP_UTF8, 0, name.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name.data(), size, wide.data(), n);
    return std::filesystem::path(std::move(wide));
}

std::string name_of_wide(std::wstring_view wide) {
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string name(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, name.data(), n, nullptr, nullptr);
    return name;
}

std::string name_of_path(const std::filesystem::path& path) {
    return name_of_wide(path.native());
}

// A name of plain ASCII reads the same in UTF-8 and in UTF-16 and is
// widened as it is, without the conversion's own cost (more than a
// microsecond under Wine, where it is the greater part of a look at a
// script file).
std::wstring system_path(std::string_view name) {
    const bool ascii = std::all_of(name.begin(), name.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    std::wstring wide;
    if (!ascii) {
        wide = path_of_name(name).make_preferred().wstring();
    } else {
        wide.assign(name.size(), L'\0');
        std::transform(name.begin(), name.end(), wide.begin(),
                       [](char c) { return c == '/' ? L'\\' : static_cast<wchar_t>(c); });
    }
    // MAX_PATH is 260, so names of 248 characters or more go on to the long form.
    constexpr std::size_t kOldLimit = MAX_PATH - 12;
    const bool rooted = wide.size() > 2 && (wide[1] == L':' || wide.starts_with(L"\\\\"));
    if (wide.starts_with(L"\\\\?\\") ||
        wide.size() + (rooted ? 0 : GetCurrentDirectoryW(0, nullptr)) < kOldLimit)
        return wide;
    const DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    std::wstring full(n, L'\0');
    const DWORD got = n == 0 ? 0 : GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
    // On success the count leaves out the terminator and is below n; a count of n or more means
    // the path outgrew the buffer between the calls, for instance because the current directory
    // changed. The name is then returned unprefixed.
    if (got == 0 || got >= n)
        return wide;
    full.resize(got);
    // A share loses its two leading backslashes: \\host\dir\a becomes \\?\UNC\host\dir\a, while
    // C:\dir\a becomes \\?\C:\dir\a.
    return full.starts_with(L"\\\\") ? L"\\\\?\\UNC\\" + full.substr(2) : L"\\\\?\\" + full;
}

#endif

} // namespace chai
