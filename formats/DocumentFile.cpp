#include "formats/DocumentFile.h"

#include "host/SystemFiles.h"

#include <cstdio>

tinyxml2::XMLError LoadDocumentFile(tinyxml2::XMLDocument& document, const std::string& path) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) {
        document.Clear();
        return tinyxml2::XML_ERROR_FILE_NOT_FOUND;
    }
    const tinyxml2::XMLError loaded = document.LoadFile(file);
    std::fclose(file);
    return loaded;
}
