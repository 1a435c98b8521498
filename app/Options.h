#pragma once
// Command line of kestrin-sim:
//   kestrin-sim [--headless] [--dir DIR] [--frames N] [--input FILE]
//               [--repeat-delay MS] [--plain] [--help]
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    std::string dir = "game";
    long frames = 0;
    std::string inputFile;
    // Terminal: how long Enter, or a key a hold prompt waits for, counts as
    // held after its first byte when no repeat follows (app/KeyFeed.h).
    long repeatDelayMs = 750;
    // Terminal: no colours or cursor moves.
    bool plain = false;
    // Print the usage and exit.
    bool help = false;
};

// Empty on a bad command line; `error` says why.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);

extern const char* const kUsage;

// The line that tells how to run the script checker (`checker`, the path of
// build/chai/chai) on a script of the game folder `dir`, as a shell command:
// "Script checker: cd DIR && CHECKER Kestrin/scripts/NAME.chai" (the checker
// takes the kind of entity from the entity name the script uses).
// Printed after the usage and when kestrin-sim ends.
std::string ScriptCheckerLine(const std::string& dir, const std::string& checker);
