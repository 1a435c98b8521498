#pragma once
// Saving a file without ever damaging the copy already on disk: the new
// contents go to a temporary file beside the target ("<path>.tmp"), which is
// renamed over the target only once it has been written and flushed whole.
// A save that fails at any step leaves the old file as it was and removes
// the temporary file.
//
// The temporary file is always a new file: it is created exclusively and
// never through a link, so a link planted at its name cannot send the
// contents anywhere else. A leftover file of that name (a save cut short) is
// replaced; a link there, which the editor never makes, is removed (its
// target stays as it was) and that save fails (ELOOP), the next one works.
// On Windows the link is left where it is and every save fails until it is
// gone: under Wine, removing a link made on the Linux side removes what it
// names. There a link that leads nowhere shows as nothing at all; the name
// being taken while nothing is seen there tells it, with the same error.
//
// Names are UTF-8 (host/SystemFiles.h): on Windows one that is not fails
// with EILSEQ and nothing is made.
#include <string>
#include <string_view>
#include <tinyxml2.h>

enum class SaveOutcome {
    Saved,
    CouldNotOpen, // the temporary file could not be created (missing folder)
    WriteFailed,  // writing or flushing it failed (disk full)
    RenameFailed, // it could not replace the target
};

// `error`, when given, receives the system's error number (errno) of the
// step that failed, 0 when the save succeeded.
SaveOutcome ReplaceFileContents(const std::string& path, std::string_view contents,
                                int* error = nullptr);

// Why a save failed, in words for the log: what the step was and what the
// system said ("the disk is full", "the folder does not exist", ...).
std::string SaveFailureReason(SaveOutcome outcome, int error);

// The document as tinyxml2's default (indented) printer writes it.
std::string PrintDocument(const tinyxml2::XMLDocument& document);

// Saves the document as tinyxml2's SaveFile would, through
// ReplaceFileContents. XML_SUCCESS, or XML_ERROR_FILE_COULD_NOT_BE_OPENED
// for every failure (the number tinyxml2 gives when the file cannot be
// created); `reason`, when given, receives SaveFailureReason of a failure.
tinyxml2::XMLError SaveDocumentReplacing(const tinyxml2::XMLDocument& document,
                                         const std::string& path, std::string* reason = nullptr);
