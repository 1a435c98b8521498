#pragma once
// Saving a file without ever damaging the copy already on disk: the new
// contents go to a temporary file beside the target ("<path>.tmp"), which is
// renamed over the target only once it has been written and flushed whole.
// A save that fails at any step leaves the old file as it was and removes
// the temporary file.
#include <string>
#include <string_view>
#include <tinyxml2.h>

enum class SaveOutcome {
    Saved,
    CouldNotOpen, // the temporary file could not be created (missing folder)
    WriteFailed,  // writing or flushing it failed (disk full)
    RenameFailed, // it could not replace the target
};

SaveOutcome ReplaceFileContents(const std::string& path, std::string_view contents);

// The document as tinyxml2's default (indented) printer writes it.
std::string PrintDocument(const tinyxml2::XMLDocument& document);

// Saves the document as tinyxml2's SaveFile would, through
// ReplaceFileContents. XML_SUCCESS, or XML_ERROR_FILE_COULD_NOT_BE_OPENED
// for every failure (the number tinyxml2 gives when the file cannot be
// created).
tinyxml2::XMLError SaveDocumentReplacing(const tinyxml2::XMLDocument& document,
                                         const std::string& path);
