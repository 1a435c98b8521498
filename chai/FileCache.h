// Parsed script files, kept by path and re-read when the file's size or
// modification time changes. Every run still evaluates the whole file.
#pragma once

#include "chai/Ast.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace chai {

class FileCache {
public:
    // The parsed file; throws file_not_found_error when it cannot be read
    // and eval_error when it does not parse.
    NodePtr get(const std::string& path);

private:
    struct Entry {
        std::uintmax_t size = 0;
        std::int64_t mtime = 0;
        NodePtr ast;
    };
    std::mutex m_mutex;
    std::unordered_map<std::string, Entry> m_entries;
};

// Reads a whole file; throws file_not_found_error when it cannot.
std::string read_file(const std::string& path);

} // namespace chai
