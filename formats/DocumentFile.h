#pragma once
// An XML document read from a file named as the editor holds names
// (UTF-8): tinyxml2's LoadFile, the file opened through host/SystemFiles.h
// (on Windows by its wide name), so that a name reads the same file the
// saving of formats/SafeSave.h writes.
#include <string>
#include <tinyxml2.h>

// What tinyxml2's LoadFile gives: XML_ERROR_FILE_NOT_FOUND when the file
// cannot be opened.
tinyxml2::XMLError LoadDocumentFile(tinyxml2::XMLDocument& document, const std::string& path);
