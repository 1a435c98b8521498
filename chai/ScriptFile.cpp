#include "chai/ScriptFile.h"

#include "chai/Errors.h"
#include "chai/FileCache.h"

#include <filesystem>
#include <utility>
#include <vector>
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace chai {

bool has_control_character(std::string_view name) {
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            return true;
    }
    return false;
}

ScriptFile::ScriptFile(ScriptFile&& other) noexcept {
    *this = std::move(other);
}

ScriptFile::~ScriptFile() {
    close();
}

#ifdef _WIN32

bool file_index(void* handle, std::uint64_t& out) {
    // NtQueryInformationFile's FileInternalInformation: the file's index on
    // its volume, as GetFileInformationByHandle gives it, without asking
    // for the volume.
    struct IoStatus {
        void* status;
        ULONG_PTR information;
    };
    using Query = LONG(NTAPI*)(HANDLE, IoStatus*, void*, ULONG, int);
    static const auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationFile")));
    constexpr int kFileInternalInformation = 6;
    IoStatus io{};
    LARGE_INTEGER index{};
    if (query == nullptr ||
        query(static_cast<HANDLE>(handle), &io, &index, sizeof index, kFileInternalInformation) < 0)
        return false;
    out = static_cast<std::uint64_t>(index.QuadPart);
    return true;
}

namespace {

// The queries that answer from the open file alone: under Wine,
// GetFileInformationByHandle and FileIdInfo ask for the volume's serial
// number too, some hundreds of microseconds a call, where these take one
// or two.
bool stamp_by_handle(HANDLE h, FileStamp& out) {
    FILE_BASIC_INFO basic{};
    FILE_STANDARD_INFO standard{};
    if (!GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandleEx(h, FileStandardInfo, &standard, sizeof standard) ||
        standard.Directory || (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ||
        !file_index(h, out.id))
        return false;
    out.size = static_cast<std::uintmax_t>(standard.EndOfFile.QuadPart);
    // Both in 100 ns steps since 1601, as the system time reads.
    out.mtime = basic.LastWriteTime.QuadPart;
    out.ctime = basic.ChangeTime.QuadPart;
    return true;
}

} // namespace

ScriptFile& ScriptFile::operator=(ScriptFile&& other) noexcept {
    if (this != &other) {
        close();
        m_handle = std::exchange(other.m_handle, nullptr);
    }
    return *this;
}

void ScriptFile::close() {
    if (m_handle != nullptr)
        CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
}

ScriptFile ScriptFile::open(const std::string& path) {
    ScriptFile f;
    // Shared every way: no writer waits for a script being read.
    HANDLE h = CreateFileW(system_path(path).c_str(), GENERIC_READ,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return f;
    f.m_handle = h;
    FileStamp s;
    if (GetFileType(h) != FILE_TYPE_DISK || !stamp_by_handle(h, s))
        f.close();
    return f;
}

bool ScriptFile::is_open() const {
    return m_handle != nullptr;
}

bool ScriptFile::stamp(FileStamp& out) const {
    return is_open() && stamp_by_handle(static_cast<HANDLE>(m_handle), out);
}

namespace {

// The object name of the open file, "\??\C:\..." as Wine gives it: Wine's
// GetFinalPathNameByHandleW reads it into a buffer of MAX_PATH and fails
// past that (a long script name inside the game's folder), whatever room
// it is given.
std::wstring object_name(HANDLE h) {
    struct Name {
        USHORT length, maximum;
        PWSTR buffer;
    };
    using Query = LONG(NTAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    static const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryObject")));
    constexpr int kObjectNameInformation = 1;
    // A name's length is counted in 16 bits: 64 KB holds any.
    std::vector<std::uint64_t> room(64 * 1024 / sizeof(std::uint64_t) + 2);
    ULONG got = 0;
    if (query == nullptr || query(h, kObjectNameInformation, room.data(),
                                  static_cast<ULONG>(room.size() * sizeof room[0]), &got) < 0)
        return {};
    const auto* name = reinterpret_cast<const Name*>(room.data());
    const std::wstring_view v(name->buffer, name->length / sizeof(wchar_t));
    return v.starts_with(L"\\??\\") ? std::wstring(v) : std::wstring();
}

// The same as the system gives it ("\\?\C:\..."); empty when it cannot tell.
std::wstring final_name(HANDLE h) {
    std::wstring buf(MAX_PATH, L'\0');
    for (int tries = 0; tries < 3; ++tries) {
        const DWORD n = GetFinalPathNameByHandleW(h, buf.data(), static_cast<DWORD>(buf.size()),
                                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (n == 0)
            break;
        if (n < buf.size()) {
            buf.resize(n);
            return buf;
        }
        buf.assign(n, L'\0'); // n: the size needed, the terminator included
    }
    buf = object_name(h);
    if (!buf.empty())
        buf[1] = L'\\'; // "\??\C:\..." as "\\?\C:\..."
    return buf;
}

// Where the file or folder open as `h` lies, links resolved; empty when the
// system cannot tell.
std::string final_path(HANDLE h) {
    std::wstring buf = final_name(h);
    // "\\?\C:\..." and "\\?\UNC\server\..." as the paths they stand for.
    const std::wstring_view v(buf);
    if (v.starts_with(L"\\\\?\\UNC\\"))
        buf = L"\\\\" + std::wstring(v.substr(8));
    else if (v.starts_with(L"\\\\?\\"))
        buf = std::wstring(v.substr(4));
    return buf.empty() ? std::string() : name_of_path(std::filesystem::path(buf));
}

} // namespace

std::string ScriptFile::real_path() const {
    return is_open() ? final_path(static_cast<HANDLE>(m_handle)) : std::string();
}

bool real_path_of(const std::string& path, std::string& out) {
    // Opened for its attributes alone (a folder too), shared every way.
    HANDLE h = CreateFileW(system_path(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    out = final_path(h);
    CloseHandle(h);
    return !out.empty();
}

std::string ScriptFile::read(const std::string& shown, std::uintmax_t max_bytes) const {
    if (!is_open())
        throw exception::file_not_found_error(shown);
    HANDLE h = static_cast<HANDLE>(m_handle);
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(h, start, nullptr, FILE_BEGIN))
        throw exception::file_not_found_error(shown);
    // Read in pieces up to one byte past the bound: the file may have grown
    // since its size was looked at.
    std::string out;
    char piece[64 * 1024];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(h, piece, sizeof piece, &got, nullptr))
            throw exception::file_not_found_error(shown);
        if (got == 0)
            return out;
        out.append(piece, got);
        if (out.size() > max_bytes)
            throw file_too_large(shown, out.size());
    }
}

bool stamp_of(const std::string& path, FileStamp& out) {
    // Opened for its attributes alone and shared every way: no writer waits.
    HANDLE h = CreateFileW(system_path(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const bool ok = stamp_by_handle(h, out);
    CloseHandle(h);
    return ok;
}

bool quick_look(const std::string& path, QuickLook& out) {
    // NtQueryFullAttributesFile answers by name, links followed, without
    // opening the file; it wants the name as the system's own path.
    struct NetworkOpenInfo {
        LARGE_INTEGER created, accessed, written, changed, allocated, size;
        ULONG attributes;
    };
    struct NtName {
        USHORT length, maximum;
        PWSTR buffer;
    };
    struct ObjectAttributes {
        ULONG length;
        HANDLE root;
        NtName* name;
        ULONG attributes;
        void* security;
        void* quality;
    };
    using ToNtName = LONG(NTAPI*)(PCWSTR, NtName*, PWSTR*, void*);
    using Query = LONG(NTAPI*)(ObjectAttributes*, NetworkOpenInfo*);
    using FreeName = void(NTAPI*)(NtName*);
    static const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    static const auto to_nt = reinterpret_cast<ToNtName>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlDosPathNameToNtPathName_U_WithStatus")));
    static const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryFullAttributesFile")));
    static const auto free_name = reinterpret_cast<FreeName>(
        reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlFreeUnicodeString")));
    if (to_nt == nullptr || query == nullptr || free_name == nullptr || path.empty())
        return false;
    const std::wstring wide = system_path(path);
    NtName name{};
    if (to_nt(wide.c_str(), &name, nullptr, nullptr) < 0)
        return false;
    constexpr ULONG kCaseInsensitive = 0x40;
    ObjectAttributes attributes{sizeof(ObjectAttributes), nullptr, &name,
                                kCaseInsensitive,         nullptr, nullptr};
    NetworkOpenInfo info{};
    const bool ok = query(&attributes, &info) >= 0;
    free_name(&name);
    if (!ok)
        return false;
    out.size = static_cast<std::uint64_t>(info.size.QuadPart);
    out.created = info.created.QuadPart;
    out.mtime = info.written.QuadPart;
    out.ctime = info.changed.QuadPart;
    out.attributes = info.attributes;
    return true;
}

#else

namespace {

void fill_stamp(const struct stat& st, FileStamp& out) {
    out.mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out.ctime = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    out.size = static_cast<std::uintmax_t>(st.st_size);
    out.id = static_cast<std::uint64_t>(st.st_ino) ^ (static_cast<std::uint64_t>(st.st_dev) << 40);
}

} // namespace

ScriptFile& ScriptFile::operator=(ScriptFile&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

void ScriptFile::close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

ScriptFile ScriptFile::open(const std::string& path) {
    ScriptFile f;
    // Without waiting: a pipe named as a script opens at once (and is then
    // let go as no plain file); never the process's terminal.
    f.m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (f.m_fd < 0)
        return f;
    struct stat st {};
    if (::fstat(f.m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        f.close();
        return f;
    }
    const int flags = ::fcntl(f.m_fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(f.m_fd, F_SETFL, flags & ~O_NONBLOCK);
    return f;
}

bool ScriptFile::is_open() const {
    return m_fd >= 0;
}

bool ScriptFile::stamp(FileStamp& out) const {
    struct stat st {};
    if (!is_open() || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    fill_stamp(st, out);
    return true;
}

std::string ScriptFile::real_path() const {
    if (!is_open())
        return {};
#ifdef __linux__
    // The system's own record of where the open file lies.
    const std::string link = "/proc/self/fd/" + std::to_string(m_fd);
    char buf[PATH_MAX + 1];
    const ssize_t n = ::readlink(link.c_str(), buf, sizeof buf);
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buf || buf[0] != '/')
        return {};
    return std::string(buf, static_cast<size_t>(n));
#else
    return {};
#endif
}

bool real_path_of(const std::string& path, std::string& out) {
    char* real = ::realpath(path.c_str(), nullptr);
    if (real == nullptr)
        return false;
    out = real;
    std::free(real);
    return true;
}

std::string ScriptFile::read(const std::string& shown, std::uintmax_t max_bytes) const {
    if (!is_open() || ::lseek(m_fd, 0, SEEK_SET) != 0)
        throw exception::file_not_found_error(shown);
    // Read in pieces up to one byte past the bound: the file may have grown
    // since its size was looked at.
    std::string out;
    char piece[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(m_fd, piece, sizeof piece);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw exception::file_not_found_error(shown);
        }
        if (got == 0)
            return out;
        out.append(piece, static_cast<size_t>(got));
        if (out.size() > max_bytes)
            throw file_too_large(shown, out.size());
    }
}

bool stamp_of(const std::string& path, FileStamp& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    fill_stamp(st, out);
    return true;
}

bool quick_look(const std::string& path, QuickLook& out) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return false;
    FileStamp stamp;
    fill_stamp(st, stamp);
    out.size = stamp.size;
    out.created = static_cast<std::int64_t>(stamp.id);
    out.mtime = stamp.mtime;
    out.ctime = stamp.ctime;
    out.attributes = static_cast<std::uint32_t>(st.st_mode);
    return true;
}

#endif

} // namespace chai
