#pragma once
// The few operating-system calls the editor makes. In the game they wrap the
// Windows functions of the same purpose; on Linux the simulated host provides
// them (its clock, its keyboard and the working folder).
#include "platform/KeyCodes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Milliseconds since the system started (GetTickCount); wraps at 2^32.
std::uint32_t GetTickCount();

// GetKeyState: bit 0x8000 while the key is down, bit 0x0001 while a toggle
// key (Num Lock, Caps Lock) is on.
std::int16_t GetKeyState(int virtualKey);

// One entry of a folder enumeration (FindFirstFileW / FindNextFileW), its
// name in UTF-8.
struct FolderEntry {
    std::string name;
    std::uint32_t attributes = 0;
};

constexpr std::uint32_t kFileAttributeDirectory = 0x10;

// Enumerates `folder` (UTF-8) + "/*.*" in the order the file system gives, "." and
// ".." included as the Windows enumeration gives them. A folder that cannot
// be enumerated gives an empty list.
std::vector<FolderEntry> EnumerateFolder(const std::string& folder);

// The library's entry point, on load before anything else, and on unload
// once the hook has been left (`processEnding`: the whole process ends and
// its other threads are gone). In the Windows library these take what the
// script engines need of the process and set up how their task threads
// end, so that the engines can be torn down while the library is unloaded;
// elsewhere they do nothing. LibraryAttached returns false, having logged
// why where it could, when the library cannot run in this process (no
// thread-local storage slot left): its entry point then refuses the load,
// and LibraryDetaching is not called.
bool LibraryAttached();
void LibraryDetaching(bool processEnding);

} // namespace platform
