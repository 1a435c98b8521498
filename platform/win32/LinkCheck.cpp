#include "platform/LinkCheck.h"

#include "platform/WidePath.h"

#include <windows.h>

#include <filesystem>
#include <string_view>

namespace platform {

namespace {

// Where what `name` names really lies, every link resolved; empty when it
// cannot be opened or the system does not tell.
std::wstring FinalPath(const std::filesystem::path& name) {
    HANDLE h = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return {};
    std::wstring path(MAX_PATH, L'\0');
    DWORD n = GetFinalPathNameByHandleW(h, path.data(), static_cast<DWORD>(path.size()), 0);
    if (n >= path.size()) {
        path.assign(n, L'\0');
        n = GetFinalPathNameByHandleW(h, path.data(), static_cast<DWORD>(path.size()), 0);
    }
    CloseHandle(h);
    path.resize(n < path.size() ? n : 0);
    return path;
}

} // namespace

bool IsLinkName(const std::string& path) {
    std::wstring wide;
    if (!WidePath(path, wide))
        return false;
    const std::filesystem::path name(wide);
    const DWORD attributes = GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return true;
    const std::filesystem::path absolute = std::filesystem::absolute(name).lexically_normal();
    const std::wstring file = FinalPath(absolute);
    const std::wstring folder = FinalPath(absolute.parent_path());
    if (file.empty() || folder.empty())
        return false;
    std::wstring expected = folder;
    if (!expected.empty() && expected.back() != L'\\')
        expected += L'\\';
    expected += absolute.filename().wstring();
    return CompareStringOrdinal(file.data(), static_cast<int>(file.size()), expected.data(),
                                static_cast<int>(expected.size()), TRUE) != CSTR_EQUAL;
}

} // namespace platform
