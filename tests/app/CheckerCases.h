#pragma once
// A table of scripts, each checked (build/chai/chai --runs 1) as a script of
// the kind given, from a game folder (CheckerFolder.h), with what the
// checker prints for it and how the file ends.
#include "tests/app/CheckerFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace checker_cases {

using namespace checker_folder;

// How a file ends: not run (an error before the runs), its one run passed
// or failed.
enum class End { NotRun, Passed, Failed };

struct Case {
    const char* kind;
    std::string script;
    std::string output; // with FILE for the script's path, before the last line
    End end;
    // Files of Kestrin/scripts/ the script loads.
    std::vector<std::pair<std::string, std::string>> others = {};
};

inline void CheckAll(const std::vector<Case>& cases) {
    GameFolder game;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        for (const auto& [name, text] : c.others)
            game.WriteScript(name, text);
        game.WriteScript("calls.chai", c.script);
        const RunResult r = game.Check(std::string("--runs 1 --entity ") + c.kind, "calls.chai");
        const std::string end = c.end == End::NotRun   ? NotRun("calls.chai")
                                : c.end == End::Passed ? Passed("calls.chai", 1)
                                                       : Failed("calls.chai", 1, 1);
        EXPECT_EQ(r.output, InScript(c.output, "calls.chai") + end);
        EXPECT_EQ(r.code, c.end == End::Passed ? 0 : 1);
    }
}

} // namespace checker_cases
