#include "formats/SafeSave.h"

#include "host/SystemFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include "platform/LinkCheck.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Hands the written data to the disk before the rename makes it the file.
bool FlushToDisk(std::FILE* file) {
    if (std::fflush(file) != 0)
        return false;
#ifdef _WIN32
    return _commit(_fileno(file)) == 0;
#else
    return fsync(fileno(file)) == 0;
#endif
}

// A new file of that name, opened for writing; never an existing file and
// never the target of a link. Nothing (and errno set) when it cannot be made.
std::FILE* CreateNew(const std::string& path) {
#ifdef _WIN32
    std::wstring wide;
    if (!SystemWidePath(path, wide))
        return nullptr;
    const int fd =
        _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    if (fd < 0)
        return nullptr;
    std::FILE* file = _fdopen(fd, "wb");
    if (file == nullptr)
        _close(fd);
    return file;
#else
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return nullptr;
    std::FILE* file = fdopen(fd, "wb");
    if (file == nullptr) {
        const int error = errno;
        close(fd);
        errno = error;
    }
    return file;
#endif
}

// Removes a leftover of that name (a file or a link, not what a link names).
void RemoveLeftover(const std::string& path) {
#ifdef _WIN32
    std::wstring wide;
    if (SystemWidePath(path, wide))
        DeleteFileW(wide.c_str());
#else
    unlink(path.c_str());
#endif
}

// What stands at the temporary file's name when it cannot be created anew.
enum class Leftover { File, Link, Other };

Leftover LeftoverAt(const std::string& path) {
#ifdef _WIN32
    if (platform::IsLinkName(path))
        return Leftover::Link;
    std::wstring wide;
    if (!SystemWidePath(path, wide))
        return Leftover::Other;
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return attributes & FILE_ATTRIBUTE_DIRECTORY ? Leftover::Other : Leftover::File;
    // The name is taken, yet nothing is seen there: under Wine, a link made
    // on the Linux side that leads nowhere.
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? Leftover::Link
                                                                          : Leftover::Other;
#else
    struct stat status {};
    if (lstat(path.c_str(), &status) != 0)
        return Leftover::Other;
    return S_ISLNK(status.st_mode)   ? Leftover::Link
           : S_ISREG(status.st_mode) ? Leftover::File
                                     : Leftover::Other;
#endif
}

SaveOutcome Failed(SaveOutcome outcome, int error, int* out) {
    if (out != nullptr)
        *out = error;
    return outcome;
}

} // namespace

SaveOutcome ReplaceFileContents(const std::string& path, std::string_view contents, int* error) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = CreateNew(temporary);
    if (file == nullptr && errno == EEXIST) {
        // A file of a save cut short is replaced. The editor never makes a
        // link there: one is removed (what it names stays untouched) and
        // this save refused, so nothing is ever written through it.
        switch (LeftoverAt(temporary)) {
        case Leftover::File:
            RemoveLeftover(temporary);
            file = CreateNew(temporary);
            break;
        case Leftover::Link:
#ifndef _WIN32
            // Under Wine, removing a link removes what it names instead:
            // there it is left as it is.
            RemoveLeftover(temporary);
#endif
            return Failed(SaveOutcome::CouldNotOpen, ELOOP, error);
        case Leftover::Other:
            errno = EEXIST;
            break;
        }
    }
    if (file == nullptr)
        return Failed(SaveOutcome::CouldNotOpen, errno, error);
    errno = 0;
    bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    int writeError = written ? 0 : errno;
    if (!FlushToDisk(file) && written) {
        written = false;
        writeError = errno;
    }
    if (std::fclose(file) != 0 && written) {
        written = false;
        writeError = errno;
    }
    if (!written) {
        RemoveLeftover(temporary);
        return Failed(SaveOutcome::WriteFailed, writeError != 0 ? writeError : EIO, error);
    }
    if (!RenameFile(temporary, path)) {
        const int renameError = errno;
        RemoveLeftover(temporary);
        return Failed(SaveOutcome::RenameFailed, renameError, error);
    }
    return Failed(SaveOutcome::Saved, 0, error);
}

std::string SaveFailureReason(SaveOutcome outcome, int error) {
    const char* step = outcome == SaveOutcome::CouldNotOpen   ? "the file could not be created"
                       : outcome == SaveOutcome::WriteFailed  ? "the file could not be written"
                       : outcome == SaveOutcome::RenameFailed ? "the file could not be replaced"
                                                              : "the file was saved";
    const char* why = nullptr;
    switch (error) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        why = "the disk is full";
        break;
    case EFBIG:
        why = "the file is larger than the system allows";
        break;
    case EROFS:
        why = "the drive is read-only";
        break;
    case EACCES:
    case EPERM:
        why = "access is denied (a read-only file or folder)";
        break;
    case ENOENT:
    case ENOTDIR:
        why = "the folder does not exist";
        break;
    case ENAMETOOLONG:
        why = "the name is too long";
        break;
    case EISDIR:
        why = "a folder has the file's name";
        break;
    case EEXIST:
        why = "something of the temporary file's name is in the way";
        break;
    case EILSEQ:
        why = NameProblem(error);
        break;
    case ELOOP:
#ifdef _WIN32
        why = "a link stands at the temporary file's name (nothing was written through it; "
              "remove it to save)";
#else
        why = "a link stood at the temporary file's name (it is removed; nothing was written "
              "through it)";
#endif
        break;
    default:
        break;
    }
    std::string reason = step;
    if (why != nullptr) {
        reason += ": ";
        reason += why;
    } else if (error != 0) {
        reason += ": ";
        reason += std::strerror(error);
    }
    return reason;
}

std::string PrintDocument(const tinyxml2::XMLDocument& document) {
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminator.
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

tinyxml2::XMLError SaveDocumentReplacing(const tinyxml2::XMLDocument& document,
                                         const std::string& path, std::string* reason) {
    int error = 0;
    const SaveOutcome outcome = ReplaceFileContents(path, PrintDocument(document), &error);
    if (outcome == SaveOutcome::Saved)
        return tinyxml2::XML_SUCCESS;
    if (reason != nullptr)
        *reason = SaveFailureReason(outcome, error);
    return tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED;
}
