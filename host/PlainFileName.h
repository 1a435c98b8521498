#pragma once
// One file name directly inside a folder of Kestrin/, meaning the same file
// on Windows as anywhere else. Script names and map names both follow it.
#include <string_view>

// Why the name is not such a file name, or nullptr when it is. Refused: an
// empty name or one longer than 255 bytes; path separators ('/', '\\'); ':'
// (drive letters, alternate streams); control characters; the characters
// Windows does not allow in names (< > " | ? *); a trailing dot or space
// (Windows drops them, so the name would mean another file, and it refuses
// "." and ".."); the device names CON, PRN, AUX, NUL, COM0-9, LPT0-9,
// CONIN$ and CONOUT$, with or without an extension. Dots elsewhere are
// plain characters.
const char* PlainFileNameProblem(std::string_view name);
