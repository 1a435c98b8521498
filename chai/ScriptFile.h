// The engine's own: included only inside chai/ and by the engine's own checks.
// A script file held open while it is looked at and read. Its size, times,
// identity and the place it really lies are all taken from the open file,
// and its text is read through the same handle: a link or folder changed
// after the file was opened does not lead the read anywhere else.
#pragma once

#include "chai/FileRoot.h"
#include "chai/SystemPath.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace chai {

// What tells one state of a file from another.
struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t mtime = 0;
    // When the file's content or times were last changed: a write, or
    // setting the modification time back, moves it to the present.
    std::int64_t ctime = 0;
    std::uint64_t id = 0; // the file's identity (inode) where there is one
    bool operator==(const FileStamp&) const = default;
};

class ScriptFile {
public:
    // Opens `path` (links followed) for reading. The file is open only when
    // it is a plain file: a folder, device or pipe is not (opening never
    // waits on a pipe).
    static ScriptFile open(const std::string& path);

    ScriptFile() = default;
    ScriptFile(ScriptFile&& other) noexcept;
    ScriptFile& operator=(ScriptFile&& other) noexcept;
    ScriptFile(const ScriptFile&) = delete;
    ScriptFile& operator=(const ScriptFile&) = delete;
    ~ScriptFile();

    bool is_open() const;
    // The open file's stamp; false when it cannot be read.
    bool stamp(FileStamp& out) const;
    // Where the open file lies now, absolute, every link resolved (the
    // links it was reached through included); empty when the system cannot
    // tell.
    std::string real_path() const;
    // The whole text from the start, at most `max_bytes`; throws
    // file_not_found_error naming `shown` when it cannot be read and
    // eval_error when it is larger.
    std::string read(const std::string& shown, std::uintmax_t max_bytes) const;

private:
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
    void close();
};

#ifdef _WIN32
// The index of the file or folder open as `handle` on its volume; false
// when the system does not tell. One query of the open file alone.
bool file_index(void* handle, std::uint64_t& out);
#endif

// Whether a file name holds a NUL or another control character (below
// 0x20, or 0x7F): no script file is looked for under such a name.
bool has_control_character(std::string_view name);

// The absolute path of what `path` leads to, every link on the way
// resolved, as ScriptFile::real_path() gives it for an open file; false
// when nothing is there.
bool real_path_of(const std::string& path, std::string& out);

// The stamp of the plain file `path` leads to, without opening it; false
// when there is none.
bool stamp_of(const std::string& path, FileStamp& out);

// What a name leads to as far as its size, times and attributes tell,
// looked at by the name alone. On Windows that is one query where opening
// the file takes tens of microseconds under Wine; it holds no identity, so
// it only tells that nothing was written, set or made since an earlier
// look found the same (FileCache.h).
struct QuickLook {
    std::uint64_t size = 0;
    std::int64_t created = 0;
    std::int64_t mtime = 0;
    std::int64_t ctime = 0;
    std::uint32_t attributes = 0;
    bool operator==(const QuickLook&) const = default;
};
// False when nothing is there.
bool quick_look(const std::string& path, QuickLook& out);

// Opens the script file `path` for an engine with the bounded `root`, and
// checks where the opened file really lies: inside the folder the root
// leads to, or exception::file_outside_root_error naming `shown` is thrown,
// as confined_path() gives it. Nothing outside the root is opened (its
// place is looked at first), and a link changed between that look and the
// opening is caught on the opened file. Not open when nothing readable is
// there.
ScriptFile open_confined(const FileRoot& root, const std::string& path, const std::string& shown);

// For the engine's checks: called by open_confined() between looking at the
// place of a file and opening it; nullptr (the default) for none.
using ConfinedOpenHook = void (*)(const std::string& path);
void set_confined_open_hook(ConfinedOpenHook hook);

} // namespace chai
