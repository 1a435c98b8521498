// The operating-system calls of platform/System.h on Linux: the simulated
// clock and keyboard, and the working folder on disk.
#include "platform/System.h"
#include "sim/Clock.h"
#include "sim/Host.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace platform {

std::uint32_t GetTickCount() {
    return sim::ClockNow();
}

std::int16_t GetKeyState(int virtualKey) {
    sim::Host* host = sim::Host::Current();
    return host == nullptr ? 0 : host->keyboard().KeyState(virtualKey);
}

std::vector<FolderEntry> EnumerateFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<FolderEntry> entries;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return entries;
    entries.push_back({".", kFileAttributeDirectory});
    entries.push_back({"..", kFileAttributeDirectory});
    std::vector<FolderEntry> found;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        bool dir = it->is_directory(ec);
        found.push_back({it->path().filename().string(), dir ? kFileAttributeDirectory : 0x20u});
    }
    // NTFS hands out names in case-blind order; the simulation does the same
    // so that runs are repeatable.
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    std::stable_sort(found.begin(), found.end(), [&](const FolderEntry& a, const FolderEntry& b) {
        return lower(a.name) < lower(b.name);
    });
    entries.insert(entries.end(), found.begin(), found.end());
    return entries;
}

// The simulated game unloads nothing while the process runs.
bool LibraryAttached() {
    return true;
}
void LibraryDetaching(bool) {}

} // namespace platform
