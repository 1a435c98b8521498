#pragma once
// The look at a script's calls before its runs: every call of a function or
// method name, in a branch that runs or not, that none of these makes is
// reported, as the game reports the call when it runs ("Can not find
// object: NAME" at the call), followed by the kinds that have the name
// where another kind has it (KindNotes.h):
// - the engines of its kind: the script library's names and the standard
//   helpers (`known`);
// - the script itself: its functions, variables, classes with their
//   methods and attributes, parameters and captures;
// - the files it loads with eval_file or use by a literal name (read from
//   the working folder, as the runs read them), and theirs.
//
// A name may be made in ways that cannot be read from the text: eval, or a
// file loaded by a name worked out as the script runs, or one that cannot
// be read. Then no call is reported (a correct script is never refused),
// and a note says why. With a method_missing of the script's own, no
// method call is reported. A file that cannot be read or parsed gets no
// report: its runs report that.
#include "checker/KindNotes.h"

#include <optional>
#include <set>
#include <string>

struct NameCheck {
    // The lines to print before the runs (errors, or the note that calls
    // were not looked at); empty when every name is found.
    std::string report;
    // The calls reported: the file does not run when there are any.
    int missing = 0;
};

NameCheck CheckNames(const std::string& file, const std::set<std::string>& known,
                     const CheckedKind& kind);

// The text of a script file, or nothing when it cannot be read.
std::optional<std::string> ReadScriptText(const std::string& file);
