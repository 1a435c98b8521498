/*
 * Opens, removes, renames and measures files and makes folders, with a Windows and a POSIX branch
 * behind the same functions. On Windows each name first goes through SystemWidePath, and a name
 * that cannot be converted stops the call before it touches the disk. Failures of the Windows API
 * are turned into errno values, so callers can treat them like C library errors. NameProblem and
 * ShownName then help to put a failed name into a message.
 */
#include "host/SystemFiles.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include "platform/WidePath.h"

#include <sys/stat.h>
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace {

// The length of the UTF-8 character `text` starts with, 0 when it starts
// with none (a stray byte, a character cut short, overlong, a surrogate or
// past U+10FFFF).
std::size_t Utf8Length(std::string_view text) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    if (lead < 0x80)
        return 1;
    // A stray continuation byte such as 0x80 also gets length 2 here; the lead-byte test that
    // follows rejects it. That test also stops C0 and C1, which could only start overlong forms.
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((at(i) & 0xC0) != 0x80)
            return 0;
    // Some sequences are well formed but not allowed, and the second byte gives them away: E0 80
    // 80 is overlong, ED A0 80 would be the surrogate U+D800, and F4 90 80 80 would be U+110000.
    const unsigned char second = at(1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

#ifdef _WIN32
// Windows error codes without a case of their own become EIO, so the exact cause is lost to the
// caller.
int ErrnoOf(DWORD error) {
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return EACCES;
    case ERROR_WRITE_PROTECT:
        return EROFS;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
        return ENOENT;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    default:
        return EIO;
    }
}
#endif

} // namespace

#ifdef _WIN32
bool SystemWidePath(const std::string& name, std::wstring& out) {
    if (platform::WidePath(name, out))
        return true;
    // platform::WidePath only answers yes or no, so errno is set here; NameProblem recognises this
    // value.
    errno = EILSEQ;
    return false;
}
#endif

std::FILE* OpenFile(const std::string& name, const char* mode) {
#ifdef _WIN32
    std::wstring path;
    if (!SystemWidePath(name, path))
        return nullptr;
    // Widening byte by byte is enough because fopen modes are plain ASCII.
    const std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wideMode.c_str());
#else
    return std::fopen(name.c_str(), mode);
#endif
}

bool RemoveFile(const std::string& name) {
#ifdef _WIN32
    std::wstring path;
    if (!SystemWidePath(name, path))
        return false;
    return _wremove(path.c_str()) == 0;
#else
    return std::remove(name.c_str()) == 0;
#endif
}

bool RenameFile(const std::string& from, const std::string& to) {
#ifdef _WIN32
    std::wstring source;
    std::wstring target;
    if (!SystemWidePath(from, source) || !SystemWidePath(to, target))
        return false;
    // Without the replace flag the move would fail when the target exists, unlike POSIX rename.
    // The write-through flag makes the call return only after the move has reached the disk.
    if (MoveFileExW(source.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0)
        return true;
    errno = ErrnoOf(GetLastError());
    return false;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

bool MakeFolders(const std::string& name) {
#ifdef _WIN32
    std::wstring path;
    if (!SystemWidePath(name, path))
        return false;
    // Each folder on the way, the first ones there already (the drive, the
    // "\\?\" prefix of a long name: made by nobody, their failure is
    // harmless); what counts is the folder at the end.
    for (std::size_t at = path.find(L'\\', 1); at != std::wstring::npos;
         at = path.find(L'\\', at + 1))
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    CreateDirectoryW(path.c_str(), nullptr);
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return true;
    errno = ErrnoOf(GetLastError());
    return false;
#else
    std::error_code error;
    std::filesystem::create_directories(name, error);
    // The answer depends on whether the folder exists now, not on what create_directories
    // reported, so a folder that was already there counts as success.
    return std::filesystem::is_directory(name, error);
#endif
}

// Only regular files have a size here; a pipe or a console gives nullopt. The size comes from the
// descriptor, so bytes still in the stream's write buffer are not counted until a flush.
std::optional<std::uintmax_t> OpenFileSize(std::FILE* file) {
#ifdef _WIN32
    struct _stat64 status {};
    if (_fstat64(_fileno(file), &status) != 0 || (status.st_mode & _S_IFREG) == 0)
        return std::nullopt;
#else
    struct stat status {};
    if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
#endif
    return static_cast<std::uintmax_t>(status.st_size);
}

const char* NameProblem(int error) {
    return error == EILSEQ ? "the name is not UTF-8 text (Windows names files in Unicode: no file "
                             "has a name with these bytes)"
                           : nullptr;
}

std::string ShownName(std::string_view name) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(name.size());
    while (!name.empty()) {
        const auto u = static_cast<unsigned char>(name[0]);
        const std::size_t n = Utf8Length(name);
        if (n == 0 || u < 0x20 || u == 0x7F) {
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
            // Only one byte is dropped, so the text after a bad byte is examined afresh: the bytes
            // E9 61 become \xe9a, with the letter kept. Backslashes already in the name are not
            // escaped, so the result is for reading and cannot be turned back into the name.
            name.remove_prefix(1);
        } else {
            out.append(name.substr(0, n));
            name.remove_prefix(n);
        }
    }
    return out;
}
