#pragma once
// Names that become one file name under Kestrin/ (map names, script names
// taken from a map): they must name a file inside that folder and nothing
// else, on Windows as on Linux.
#include <string_view>

// Why the name is refused, or nullptr when it is a safe file name: a plain
// file name (host/PlainFileName.h) without ".." anywhere.
const char* FileNameProblem(std::string_view name);
