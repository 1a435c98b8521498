#pragma once
// Command line of kestrin-sim:
//   kestrin-sim [--headless] [--dir DIR] [--frames N] [--input FILE]
//               [--hold-frames N] [--plain]
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    std::string dir = "game";
    long frames = 0;
    std::string inputFile;
    // Terminal: frames a repeated key stays down after each repeat.
    long holdFrames = 8;
    // Terminal: no colours or cursor moves.
    bool plain = false;
};

// Empty on a bad command line; `error` says why.
std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error);

extern const char* const kUsage;
