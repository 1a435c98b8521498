#include "files/SafeSave.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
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

bool RenameOver(const std::string& from, const std::string& to) {
#ifdef _WIN32
    return MoveFileExA(from.c_str(), to.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

} // namespace

SaveOutcome ReplaceFileContents(const std::string& path, std::string_view contents) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return SaveOutcome::CouldNotOpen;
    bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    written = FlushToDisk(file) && written;
    written = std::fclose(file) == 0 && written;
    if (!written) {
        std::remove(temporary.c_str());
        return SaveOutcome::WriteFailed;
    }
    if (!RenameOver(temporary, path)) {
        std::remove(temporary.c_str());
        return SaveOutcome::RenameFailed;
    }
    return SaveOutcome::Saved;
}

std::string PrintDocument(const tinyxml2::XMLDocument& document) {
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminator.
    return std::string(printer.CStr(), static_cast<std::size_t>(printer.CStrSize() - 1));
}

tinyxml2::XMLError SaveDocumentReplacing(const tinyxml2::XMLDocument& document,
                                         const std::string& path) {
    return ReplaceFileContents(path, PrintDocument(document)) == SaveOutcome::Saved
               ? tinyxml2::XML_SUCCESS
               : tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED;
}
