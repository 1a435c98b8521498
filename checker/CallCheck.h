#pragma once
// The look at a script's calls and attribute reads before its runs, beside
// the look at its names (NameCheck.h), in a branch that runs or not, in the
// script and in every file it loads by a literal name:
// - a call whose count of arguments no form of its name takes (the script
//   library's functions, the standard helpers, the script's own defs and
//   its classes' constructors), reported as the game reports it when the
//   line runs ("Error with function dispatch for function 'NAME'") at
//   that file's line, with the forms the name has (KnownCalls.h). A name
//   with forms of several counts is never reported for a count one of them
//   takes. A call that may reach what the text does not show is left
//   alone: a plain call of a name the script also makes as a variable or
//   parameter (it may hold a lambda), a method call of a name the script
//   sets as an attribute (it may hold one), a call a method_missing of the
//   script may take (MethodMissing.h);
// - a read of an attribute (`d.opne`) that no function of the engines or
//   the script has, that no class of the script declares and that no line
//   sets (`o.name = ...`), with the attributes the script does give. In the
//   game such a read gives an undefined value, and the script fails
//   further on, where it stands or elsewhere.
#include "chai/Errors.h"
#include "checker/KnownCalls.h"
#include "checker/MethodMissing.h"

#include <string>
#include <vector>

// An error found before the runs, at its place in a file.
struct PlacedReport {
    chai::FilePosition where;
    std::string text; // its lines, each ending with a newline
};

// "in 'FILE' at (LINE, COLUMN)" and a newline, as the engine ends an error.
std::string ReportPlace(const std::string& file, const chai::FilePosition& at);

// The calls and attribute reads of `file` (one of known.scripts' files)
// that fail in the game when their line runs.
std::vector<PlacedReport> CallAndAttributeFaults(const ScriptFileNames& file,
                                                 const KnownCalls& known,
                                                 const MethodMissingLook& methods);
