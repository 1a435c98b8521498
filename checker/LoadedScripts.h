#pragma once
// A script file and the files it loads with eval_file or use by a literal
// name (and those they load), read and parsed as the engine reads and
// parses a file (chai/ScriptNames.h: within the engine's bounds on a file's
// size and its tree), each once, so that the calls of every one of them are
// looked at before the runs.
#include "chai/ScriptNames.h"

#include <optional>
#include <string>
#include <vector>

struct ScriptFileNames {
    std::string file; // as the script names it (from the working folder)
    chai::ScriptNames names;
};

struct LoadedScripts {
    // The script first, then the files it loads in the order they are
    // found.
    std::vector<ScriptFileNames> files;
    // A loaded file the engine refuses (past its bounds, or a syntax
    // error): its error as the engine reports it when the file is loaded.
    std::string refused;
    // Names are made that the texts do not show: eval of a text worked out
    // as the script runs, a file named as it runs, one that cannot be
    // read, or more files than are followed.
    bool unknown_names = false;
};

// Nothing when the script itself cannot be read or parsed (its runs report
// that, once).
std::optional<LoadedScripts> ReadLoadedScripts(const std::string& file);

// The text of a script file within the engine's bound on a file's size, or
// nothing when it cannot be read or is larger.
std::optional<std::string> ReadScriptText(const std::string& file);
