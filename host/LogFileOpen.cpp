#include "host/LogFileOpen.h"

#include <cerrno>

#ifdef _WIN32
#include "platform/LinkCheck.h"
#include "platform/WidePath.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

std::FILE* OpenLogFile(const char* path, bool fresh) {
#ifdef _WIN32
    // Refused, never removed: under Wine, removing a link made on the Linux
    // side removes what it names.
    std::wstring wide;
    if (platform::IsLinkName(path) || !platform::WidePath(path, wide))
        return nullptr;
    // An existing file is opened as it is; a missing one is made anew, never
    // through a link: under Wine a link that leads nowhere shows as nothing,
    // and opening it to create would make the file it names.
    const int mode = _O_WRONLY | _O_TEXT | (fresh ? _O_TRUNC : _O_APPEND);
    int fd = _wopen(wide.c_str(), mode);
    if (fd < 0 && errno == ENOENT)
        fd = _wopen(wide.c_str(), mode | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    std::FILE* file = _fdopen(fd, fresh ? "w" : "a");
    if (file == nullptr)
        _close(fd);
    return file;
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
