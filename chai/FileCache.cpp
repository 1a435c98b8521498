#include "chai/FileCache.h"

#include "chai/Parser.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace chai {

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw exception::file_not_found_error(path);
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad())
        throw exception::file_not_found_error(path);
    return ss.str();
}

namespace {

// The file's size and modification time; false when it is missing or a folder.
bool file_stamp(const std::string& path, std::uintmax_t& size, std::int64_t& mtime) {
#ifdef _WIN32
    std::error_code ec;
    const std::filesystem::path p(path);
    if (!std::filesystem::is_regular_file(p, ec))
        return false;
    size = std::filesystem::file_size(p, ec);
    if (ec)
        return false;
    mtime = static_cast<std::int64_t>(
        std::filesystem::last_write_time(p, ec).time_since_epoch().count());
    return !ec;
#else
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return false;
    mtime = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    size = static_cast<std::uintmax_t>(st.st_size);
    return true;
#endif
}

} // namespace

NodePtr FileCache::get(const std::string& path) {
    std::uintmax_t size = 0;
    std::int64_t mtime = 0;
    if (!file_stamp(path, size, mtime))
        throw exception::file_not_found_error(path);
    {
        std::lock_guard lock(m_mutex);
        auto it = m_entries.find(path);
        if (it != m_entries.end() && it->second.size == size && it->second.mtime == mtime)
            return it->second.ast;
    }
    NodePtr ast = parse(read_file(path), path);
    std::lock_guard lock(m_mutex);
    m_entries[path] = Entry{size, mtime, ast};
    return ast;
}

} // namespace chai
