#pragma once
// Names that become one file name under Kestrin/ (map names, script names
// taken from a map): they must name a file inside that folder and nothing
// else, on Windows as on Linux.
#include <string_view>

// Why the name is refused, or nullptr when it is a safe file name. Refused:
// an empty name or one longer than 255 bytes; path separators ('/', '\\');
// ':' (drive letters, alternate streams); control characters; the
// characters Windows does not allow in names (< > " | ? *); ".." anywhere;
// a trailing dot or space (Windows drops them, so the name would mean
// another file); the device names CON, PRN, AUX, NUL, COM0-9, LPT0-9,
// CONIN$, CONOUT$, with or without an extension.
const char* FileNameProblem(std::string_view name);

inline bool IsSafeFileName(std::string_view name) {
    return FileNameProblem(name) == nullptr;
}
