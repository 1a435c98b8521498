#pragma once
// Whether a file's name is a link, on Windows (platform/win32/LinkCheck.cpp;
// elsewhere the system's own calls refuse links). A symbolic link or
// junction shows as a reparse point; Wine shows a link made on the Linux
// side as the plain file it leads to, but the place the opened file really
// lies (its final path) still tells: a name whose file lies elsewhere than
// in its own folder under its own name is taken as a link too. Under Wine
// a link made on the Linux side that leads nowhere shows as nothing at all
// (no attributes, not listed): only creating a file of that name tells, as
// it fails (the callers that make files check that: formats/SafeSave.cpp,
// host/LogFileOpen.cpp).
#include <string>

namespace platform {

// `path` in UTF-8 (platform/WidePath.h). False when nothing is there, the
// name is not UTF-8, or the system cannot tell.
bool IsLinkName(const std::string& path);

} // namespace platform
