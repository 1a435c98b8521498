#pragma once
// The one rule for a script file name: the "Scripts" lists show, the runners
// run and the map reader keeps exactly the names it accepts. A name must be
// one file directly inside Kestrin/scripts/ and mean the same file on
// Windows as anywhere else.
#include "host/PlainFileName.h"

#include <string_view>

// Why the name cannot be a script's, or nullptr when it can: any plain file
// name of the folder ("my..script.chai" and ".hidden.chai" are files like
// any other).
inline const char* ScriptNameProblem(std::string_view name) {
    return PlainFileNameProblem(name);
}

inline bool IsRunnableScriptName(std::string_view name) {
    return ScriptNameProblem(name) == nullptr;
}
