#pragma once
// The editor's file names on Windows: a name as the editor holds it (UTF-8,
// as it is typed, read from a map or listed from a folder) as the wide path
// the system's file calls take, and a wide name listed by the system back
// in UTF-8. Both go through the engine's conversion of its script names
// (chai/SystemPath.h; platform/win32/WidePath.cpp passes it on), so that a
// map, the log and a script are named alike: never in the ANSI code page,
// and a name past the system's old limit (MAX_PATH) absolute with the
// "\\?\" prefix that lets it pass. Windows only: elsewhere a name is the
// system's bytes as they are.
#ifdef _WIN32
#include <string>
#include <string_view>

namespace platform {

// False, and `out` empty, when the name is not UTF-8: no file has it.
bool WidePath(std::string_view name, std::wstring& out);

// A name the system gives (a folder entry's), in UTF-8.
std::string Utf8Name(std::wstring_view wide);

} // namespace platform
#endif
