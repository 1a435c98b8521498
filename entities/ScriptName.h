#pragma once
// The one rule for a script file name: the "Scripts" lists show, the runners
// run and the map reader keeps exactly the names it accepts. A name must be
// one file directly inside Kestrin/scripts/ and mean the same file on
// Windows as anywhere else.
#include <string_view>

// Why the name cannot be a script's, or nullptr when it can. Refused: an
// empty name or one longer than 255 bytes; path separators ('/', '\\'); ':'
// (drive letters, alternate streams); control characters; the characters
// Windows does not allow in names (< > " | ? *); a trailing dot or space
// (Windows drops them, so the name would mean another file, and it refuses
// "." and ".."); the device names CON, PRN, AUX, NUL, COM0-9, LPT0-9,
// CONIN$ and CONOUT$, with or without an extension. Dots elsewhere are
// plain characters: "my..script.chai" and ".hidden.chai" are files of the
// folder like any other.
const char* ScriptNameProblem(std::string_view name);

inline bool IsRunnableScriptName(std::string_view name) {
    return ScriptNameProblem(name) == nullptr;
}
