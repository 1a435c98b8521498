#pragma once
// Names of keys for input files: "F5", "TAB", "RETURN", "A", "7", "NUM0",
// "0x74", ... (case-blind). Returns -1 for a name it does not know.
#include <string>

int KeyFromName(const std::string& name);
