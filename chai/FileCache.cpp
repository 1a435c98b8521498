#include "chai/FileCache.h"

#include "chai/Parser.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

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

NodePtr FileCache::get(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        throw exception::file_not_found_error(path);
    std::int64_t mtime =
        static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    std::uintmax_t size = static_cast<std::uintmax_t>(st.st_size);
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
