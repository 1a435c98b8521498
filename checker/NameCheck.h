#pragma once
// The look at a script's calls before its runs: every call of a function or
// method name and every name used as a value, in a branch that runs or not,
// in the script or in a file it loads by a literal name (LoadedScripts.h),
// that none of these makes is reported, as the game reports it when the
// line runs ("Can not find object: NAME" at that file's line), followed by
// the kinds that have the name where another kind has it (KindNotes.h):
// - the engines of its kind: the script library's names, the standard
//   helpers and the engine's global objects (`_`) (`known.engine`);
// - the script and the files it loads: their functions, variables,
//   classes with their methods, parameters and captures, what an eval of
//   a text written out declares, and for a method call the attributes (a
//   bare name that is only an attribute fails: inside a method of its
//   class, a line says to reach it through `this.`, ThisHints.h).
// A method call of a name nothing makes on what may be an object of the
// script's classes is followed by their methods (NearNames.h).
// A call among a file's own lines of a function that the file defines
// only further down fails too (the function is made when its def runs),
// and is reported with the line of the def. A file loaded that the engine
// refuses (too large, past the bounds of a tree, a syntax error) is
// reported with the engine's error.
//
// A name may be made in ways that cannot be read from the text: eval of a
// text worked out as the script runs, or a file loaded by a name worked
// out as it runs, or one that cannot be read. Then no call is reported (a correct script is never
// refused), and a note says why. A method call that a method_missing of the script may take is not
// reported (MethodMissing.h). A script that cannot be read or parsed gets no report: its runs
// report that.
#include "checker/KnownCalls.h"

#include <string>

struct NameCheck {
    // The lines to print before the runs (errors, or the note that calls
    // were not looked at); empty when every name is found.
    std::string report;
    // The errors reported: the file does not run when there are any.
    int missing = 0;
};

// The script of `known` (its scripts read), each file's errors in the order
// they stand, with those of its calls' counts and attribute reads
// (CallCheck.h).
NameCheck CheckNames(const std::string& file, const KnownCalls& known);
