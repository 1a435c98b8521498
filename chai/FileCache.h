// Parsed script files, one parse per file for the whole process: every
// engine that runs a file shares its syntax tree (which is never written),
// and the file is read and parsed again only when it changes: its size,
// modification time, change time or identity (inode) differ, or, while those
// times are too recent to tell a later write in the same clock tick apart,
// its content does. (The change time cannot be set back: a rewrite that
// keeps the size and restores the modification time is still seen.) A file that does not parse is remembered the same way:
// until it changes, asking for it again gives the same error without
// parsing it. Files larger than kMaxScriptFileBytes are refused unread.
#pragma once

#include "chai/Ast.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace chai {

// Far above any script (the largest in use are around 100 KB), far below
// the game's archives.
constexpr std::uintmax_t kMaxScriptFileBytes = std::uintmax_t{16} << 20;

class FileCache {
public:
    // The cache every engine of the process uses.
    static FileCache& process();

    // The parsed file; throws file_not_found_error when it cannot be read
    // and eval_error when it is too large or does not parse. Parsing is
    // outside any run's memory budget. Safe to call from several threads:
    // a file being parsed by one is waited for by the others.
    NodePtr get(const std::string& path);
    // The same for the file named `path` (the name its tree and errors
    // carry, and the one it is remembered by) read from `source`, where it
    // really lies.
    NodePtr get(const std::string& path, const std::string& source);

    // How many times files have been read and parsed since the start.
    std::uint64_t parses() const;

private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::int64_t mtime = 0;
        // When the file's content or times were last changed: a write, or
        // setting the modification time back, moves it to the present.
        std::int64_t ctime = 0;
        std::uint64_t id = 0; // the file's identity (inode) where there is one
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        std::mutex mutex; // held while the file is read and parsed
        bool filled = false;
        Stamp stamp;
        std::uint64_t content = 0;                          // hash of the text parsed
        NodePtr ast;                                        // when it parsed
        std::shared_ptr<const exception::eval_error> error; // when it did not
    };
    static bool stamp_of(const std::string& path, Stamp& out);
    // Whether a write could follow the stamp's without changing its times.
    static bool recent(const Stamp& s);
    // Parses text into the entry (the entry's mutex held).
    void fill(Entry& e, const std::string& path, const std::string& text, std::uint64_t content,
              const Stamp& stamp);

    mutable std::mutex m_mutex;
    std::unordered_map<std::string, std::shared_ptr<Entry>> m_entries;
    std::uint64_t m_parses = 0;
};

// Reads a whole file of at most `max_bytes`; throws file_not_found_error
// when it cannot and eval_error when it is larger.
std::string read_file(const std::string& path, std::uintmax_t max_bytes = kMaxScriptFileBytes);

// The error for a script file over kMaxScriptFileBytes.
exception::eval_error file_too_large(const std::string& path, std::uintmax_t size);

} // namespace chai
