#pragma once
// Command line of kestrin-sim:
//   kestrin-sim [--headless] [--dir DIR] [--frames N] [--input FILE]
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    std::string dir = "game";
    long frames = 0;
    std::string inputFile;
};

// Empty on a bad command line; `error` says why.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);

extern const char* const kUsage;
