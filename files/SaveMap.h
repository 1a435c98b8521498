#pragma once
// Saving the current map to Kestrin/Maps/<lower-cased name>.xml.
//
// The file on disk is only ever replaced whole: the new document goes to a
// temporary file beside it, which is renamed over the old one once written.
// A failed save leaves the old file untouched, logs "Save Failed" with the
// reason and shows the "Save Failed!" notice; only a successful one records
// the name in the Editor and raises its map-saved flag. Each section of the
// document is written under a guard of its own: an exception while one is
// written is logged and the save goes on with the next section.
#include <string>

// The name as typed; names of 3 characters or fewer, and names that are no
// safe file name (separators, "..", a drive colon, control characters, ...),
// are refused with an Error line.
void SaveMap(const std::string& name);

// The map's path for a name: "Kestrin/Maps/" + the name with A-Z made
// lower-case + ".xml".
std::string MapPathForName(const std::string& name);
