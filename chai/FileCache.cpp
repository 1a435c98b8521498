#include "chai/FileCache.h"

#include "chai/Limits.h"
#include "chai/Parser.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string_view>
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#include <time.h>
#endif

namespace chai {

exception::eval_error file_too_large(const std::string& path, std::uintmax_t size) {
    return exception::eval_error("Script file too large (" + std::to_string(size) +
                                     " bytes, at most " + std::to_string(kMaxScriptFileBytes) + ")",
                                 path, FilePosition{1, 1});
}

namespace {

// Reads `source`; errors name the file `path`.
std::string read_named(const std::string& source, const std::string& path,
                       std::uintmax_t max_bytes) {
    std::ifstream in(source, std::ios::binary);
    if (!in)
        throw exception::file_not_found_error(path);
    // Read in pieces up to one byte past the bound: the file may have grown
    // since its size was looked at.
    std::string out;
    char piece[64 * 1024];
    while (in) {
        in.read(piece, sizeof piece);
        out.append(piece, static_cast<size_t>(in.gcount()));
        if (out.size() > max_bytes)
            throw file_too_large(path, out.size());
    }
    if (in.bad())
        throw exception::file_not_found_error(path);
    return out;
}

} // namespace

std::string read_file(const std::string& path, std::uintmax_t max_bytes) {
    return read_named(path, path, max_bytes);
}

bool FileCache::stamp_of(const std::string& path, Stamp& out) {
#ifdef _WIN32
    // Opened for its attributes alone and shared every way: no writer waits.
    HANDLE h = CreateFileW(std::filesystem::path(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    FILE_BASIC_INFO basic{};
    const bool ok = GetFileInformationByHandle(h, &info) &&
                    GetFileInformationByHandleEx(h, FileBasicInfo, &basic, sizeof basic);
    CloseHandle(h);
    if (!ok || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    out.size = (static_cast<std::uintmax_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    // Both in 100 ns steps since 1601, as the system time recent() reads.
    out.mtime = basic.LastWriteTime.QuadPart;
    out.ctime = basic.ChangeTime.QuadPart;
    out.id = ((static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow) ^
             (static_cast<std::uint64_t>(info.dwVolumeSerialNumber) << 40);
    return true;
#else
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    out.mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out.ctime = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    out.size = static_cast<std::uintmax_t>(st.st_size);
    out.id = static_cast<std::uint64_t>(st.st_ino) ^ (static_cast<std::uint64_t>(st.st_dev) << 40);
    return true;
#endif
}

namespace {

// Modification and change times closer to the present than this are not
// trusted to tell two writes apart (file systems stamp with a coarse clock).
constexpr std::int64_t kRecentNanoseconds = 3'000'000'000;

std::uint64_t content_hash(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h ^ text.size();
}

} // namespace

bool FileCache::recent(const Stamp& s) {
#ifdef _WIN32
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    const std::int64_t now = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime);
    return std::max(s.mtime, s.ctime) >= now - kRecentNanoseconds / 100;
#else
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::int64_t now = static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
    return std::max(s.mtime, s.ctime) >= now - kRecentNanoseconds;
#endif
}

FileCache& FileCache::process() {
    // Never destroyed: engines of static lifetime (and their tasks) may still
    // ask for files while the program exits.
    static FileCache* cache = new FileCache;
    return *cache;
}

std::uint64_t FileCache::parses() const {
    std::lock_guard lock(m_mutex);
    return m_parses;
}

NodePtr FileCache::get(const std::string& path) {
    return get(path, path);
}

NodePtr FileCache::get(const std::string& path, const std::string& source) {
    Stamp stamp;
    if (!stamp_of(source, stamp))
        throw exception::file_not_found_error(path);
    if (stamp.size > kMaxScriptFileBytes)
        throw file_too_large(path, stamp.size);
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard lock(m_mutex);
        auto& e = m_entries[path];
        if (!e)
            e = std::make_shared<Entry>();
        entry = e;
    }
    std::lock_guard lock(entry->mutex);
    if (!entry->filled || !(entry->stamp == stamp) || recent(stamp)) {
        // The tree belongs to no run: nothing of it counts against the
        // budget of the run that happens to ask first.
        MemoryScope outside_any_run(nullptr);
        std::string text = read_named(source, path, kMaxScriptFileBytes);
        std::uint64_t content = content_hash(text);
        if (entry->filled && entry->content == content)
            entry->stamp = stamp; // touched or rewritten alike: the same tree
        else
            fill(*entry, path, text, content, stamp);
    }
    if (entry->error)
        throw *entry->error;
    return entry->ast;
}

void FileCache::fill(Entry& e, const std::string& path, const std::string& text,
                     std::uint64_t content, const Stamp& stamp) {
    {
        std::lock_guard count(m_mutex);
        ++m_parses;
    }
    e.filled = false;
    e.ast = nullptr;
    e.error = nullptr;
    try {
        e.ast = parse(text, path);
    } catch (const exception::eval_error& err) {
        e.error = std::make_shared<const exception::eval_error>(err);
    }
    e.stamp = stamp;
    e.content = content;
    e.filled = true;
}

} // namespace chai
