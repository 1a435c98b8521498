#pragma once
// The names (not paths) of the entries of a folder that are not folders
// themselves, in the order the file system enumerates them. A folder that
// does not exist gives an empty list.
#include <string>
#include <vector>

std::vector<std::string> ListFiles(const std::string& folder);
