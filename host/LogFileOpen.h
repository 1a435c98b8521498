#pragma once
// Opening the log file without ever following a link at its name: a link
// planted there would otherwise have its target emptied at start and
// written to for the whole run.
#include <cstdio>

// Empties the file for a new run (`fresh`) or opens it to append. A link at
// the name is removed first when emptying (its target stays as it was) and
// refused when appending; on Windows it is refused both ways (under Wine,
// removing it would remove its target). Nothing when the file cannot be
// opened.
std::FILE* OpenLogFile(const char* path, bool fresh);
