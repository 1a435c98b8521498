#include "host/LogFileOpen.h"

#include <cerrno>

#ifdef _WIN32
#include "host/SystemFiles.h"
#include "platform/LinkCheck.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

std::FILE* OpenLogFile(const char* path, bool fresh) {
#ifdef _WIN32
    // Refused, never removed: under Wine, removing a link made on the Linux
    // side removes what it names.
    if (platform::IsLinkName(path))
        return nullptr;
    return OpenFile(path, fresh ? "w" : "a");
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
