#include "chai/FileCache.h"

#include "chai/Limits.h"
#include "chai/Parser.h"

#include <algorithm>
#include <filesystem>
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

std::string read_file(const std::string& path, std::uintmax_t max_bytes) {
    ScriptFile file = ScriptFile::open(path);
    if (!file.is_open())
        throw exception::file_not_found_error(path);
    return file.read(path, max_bytes);
}

bool FileCache::folder_id(const std::string& path, std::uint64_t& out) {
#ifdef _WIN32
    HANDLE h = CreateFileW(std::filesystem::path(path).c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ok = GetFileInformationByHandle(h, &info);
    CloseHandle(h);
    if (!ok || (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
        return false;
    out = ((static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow) ^
          (static_cast<std::uint64_t>(info.dwVolumeSerialNumber) << 40);
#else
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    out = static_cast<std::uint64_t>(st.st_ino) ^ (static_cast<std::uint64_t>(st.st_dev) << 40);
#endif
    return out != 0;
}

namespace {

// File times and the system clock in one unit: nanoseconds on POSIX
// systems, 100 ns steps on Windows.
#ifdef _WIN32
constexpr std::int64_t kTicksPerSecond = 10'000'000;
#else
constexpr std::int64_t kTicksPerSecond = 1'000'000'000;
#endif
// How long after a time stamped on a file another write may still get the
// same stamp: file systems take modification times from a coarse clock
// (FAT's steps are 2 s); change times are finer (a few ms at most).
constexpr std::int64_t kModifiedTick = 3 * kTicksPerSecond;
constexpr std::int64_t kChangedTick = kTicksPerSecond / 10;

std::uint64_t content_hash(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h ^ text.size();
}

} // namespace

std::int64_t FileCache::now() {
#ifdef _WIN32
    FILETIME ft{};
    GetSystemTimeAsFileTime(&ft);
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(ft.dwHighDateTime) << 32) |
                                     ft.dwLowDateTime);
#else
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * kTicksPerSecond + ts.tv_nsec;
#endif
}

bool FileCache::settled(const Stamp& s, std::int64_t read_at) {
    return read_at - s.mtime >= kModifiedTick && read_at - s.ctime >= kChangedTick;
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

std::shared_ptr<FileCache::Entry> FileCache::entry_of(const std::string& path) {
    std::lock_guard lock(m_mutex);
    auto& e = m_entries[path];
    if (!e)
        e = std::make_shared<Entry>();
    return e;
}

NodePtr FileCache::result(const Entry& e) {
    if (e.error)
        throw *e.error;
    return e.ast;
}

bool FileCache::current(const Entry& e, const Stamp& stamp) {
    return e.filled && e.stamp == stamp && settled(stamp, e.read_at);
}

NodePtr FileCache::get(const std::string& path) {
    if (has_control_character(path))
        throw exception::file_name_error(path);
    Stamp seen;
    if (!stamp_of(path, seen))
        throw exception::file_not_found_error(path);
    std::shared_ptr<Entry> entry = entry_of(path);
    std::lock_guard lock(entry->mutex);
    entry->inside = 0; // not looked at here
    if (current(*entry, seen))
        return result(*entry);
    ScriptFile file = ScriptFile::open(path);
    Stamp stamp;
    if (!file.stamp(stamp))
        throw exception::file_not_found_error(path);
    refresh(*entry, path, file, stamp);
    return result(*entry);
}

NodePtr FileCache::get(const std::string& path, const FileRoot& root, const std::string& shown) {
    if (!root.bounded())
        return get(path);
    if (has_control_character(path))
        throw exception::file_name_error(path);
    Stamp seen;
    std::uint64_t root_id = 0;
    const bool looked = stamp_of(path, seen) && folder_id(root.folder, root_id);
    std::shared_ptr<Entry> entry = entry_of(path);
    std::lock_guard lock(entry->mutex);
    if (looked && entry->filled && entry->inside == root_id && entry->inside_of == root.folder &&
        entry->stamp == seen) {
        // The same file as before, found inside the same folder.
        if (current(*entry, seen))
            return result(*entry);
        // Its text is read again from the file opened, as long as that is
        // still the one found inside.
        ScriptFile file = ScriptFile::open(path);
        Stamp held;
        if (file.stamp(held) && held == seen) {
            refresh(*entry, path, file, held);
            return result(*entry);
        }
    }
    // Opened where it really lies, and read from there once the opened
    // file is known to be inside.
    entry->inside = 0;
    ScriptFile file = open_confined(root, path, shown.empty() ? path : shown);
    Stamp stamp;
    if (!file.stamp(stamp))
        throw exception::file_not_found_error(path);
    refresh(*entry, path, file, stamp);
    if (looked) {
        entry->inside_of = root.folder;
        entry->inside = root_id;
    }
    return result(*entry);
}

void FileCache::refresh(Entry& e, const std::string& path, const ScriptFile& file,
                        const Stamp& stamp) {
    if (stamp.size > kMaxScriptFileBytes)
        throw file_too_large(path, stamp.size);
    if (current(e, stamp))
        return;
    // Taken before the read: a write after it gets a later stamp, unless the
    // stamp was still within its tick then, and the text is read again.
    const std::int64_t read_at = now();
    // The tree belongs to no run: nothing of it counts against the budget
    // of the run that happens to ask first.
    MemoryScope outside_any_run(nullptr);
    std::string text = file.read(path, kMaxScriptFileBytes);
    std::uint64_t content = content_hash(text);
    if (e.filled && e.content == content)
        e.stamp = stamp; // touched or rewritten alike: the same tree
    else
        fill(e, path, text, content, stamp);
    e.read_at = read_at;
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
