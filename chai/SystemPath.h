// Embedding interface: a host (the editor) may include this header.
// A file's name as scripts and the host's files hold it (UTF-8) as the
// system's path, and back: the one conversion of names for the engine's
// script files and for the host's own files (its maps, settings, log and
// folder listings). Windows names files in wide characters: the name is
// read as UTF-8 there, never in the process's ANSI code page (which would
// make "caf\u00e9.chai" another name, and "\u5730\u56fe.xml" no name at
// all); elsewhere the name is the system's as it is.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace chai {

// The name as a path and back. On Windows, bytes that are no UTF-8 stand
// for U+FFFD (a name no file has: see is_utf8_name). Neither throws.
#ifdef _WIN32
std::filesystem::path path_of_name(std::string_view name);
std::string name_of_path(const std::filesystem::path& path);
std::string name_of_wide(std::wstring_view wide);

// The name as the system's wide path for its file calls (CreateFileW,
// MoveFileExW, _wfopen, ...), its separators the system's own. A name
// that would pass the system's old limit (MAX_PATH, less the room a folder
// keeps for a file name) is given absolute, with the "\\?\" prefix that
// lets it pass, "." and ".." resolved as the system resolves them.
std::wstring system_path(std::string_view name);
#else
inline std::filesystem::path path_of_name(std::string_view name) {
    return std::filesystem::path(name);
}
inline std::string name_of_path(const std::filesystem::path& path) {
    return path.string();
}
#endif

// Whether the name is UTF-8 throughout (no byte that starts no character,
// no character cut short, overlong or a surrogate). On Windows a name that
// is not names no file; elsewhere any bytes but '/' and NUL may.
bool is_utf8_name(std::string_view name);

} // namespace chai
