#pragma once
// Whether a file's name is a link, on Windows (platform/win32/LinkCheck.cpp;
// elsewhere the system's own calls refuse links). A symbolic link or
// junction shows as a reparse point; Wine shows a link made on the Linux
// side as the plain file it leads to, but the place the opened file really
// lies (its final path) still tells: a name whose file lies elsewhere than
// in its own folder under its own name is taken as a link too, and so is a
// name the folder lists but whose attributes cannot be read (a link made
// on the Linux side that leads nowhere).
#include <string>

namespace platform {

// `path` in UTF-8 (platform/WidePath.h). False when nothing is there, the
// name is not UTF-8, or the system cannot tell.
bool IsLinkName(const std::string& path);

} // namespace platform
