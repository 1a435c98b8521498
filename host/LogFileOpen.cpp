#include "host/LogFileOpen.h"

#include <cerrno>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
bool IsLink(const char* path) {
    const DWORD attributes = GetFileAttributesA(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}
#endif

} // namespace

std::FILE* OpenLogFile(const char* path, bool fresh) {
#ifdef _WIN32
    if (IsLink(path)) {
        if (!fresh)
            return nullptr;
        DeleteFileA(path);
    }
    return std::fopen(path, fresh ? "w" : "a");
#else
    const int flags = O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (fresh ? O_TRUNC : O_APPEND);
    int fd = open(path, flags, 0644);
    if (fd < 0 && errno == ELOOP && fresh) {
        unlink(path); // the link, not what it names
        fd = open(path, flags | O_EXCL, 0644);
    }
    if (fd < 0)
        return nullptr;
    std::FILE* file = fdopen(fd, fresh ? "w" : "a");
    if (file == nullptr)
        close(fd);
    return file;
#endif
}
