#include "app/Options.h"

#include <cstdlib>

const char* const kUsage =
    "usage: kestrin-sim [--headless] [--dir DIR] [--frames N] [--input FILE]\n"
    "  --dir DIR      the game's working folder, holding Kestrin/ (default: game)\n"
    "  --frames N     frames to run (headless: after the input file)\n"
    "  --input FILE   input commands to apply first, one a line\n"
    "  --headless     no terminal view: run, print the last screen and the log's end, exit\n"
    "  --hold-frames N  terminal: frames a key stays down after each repeat the\n"
    "                 terminal sends while it is held (default 8; more for a slow machine)\n"
    "  --plain        terminal: no colours or cursor moves\n";

std::optional<Options> ParseOptions(int argc, const char* const* argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--dir") {
            if (!value(options.dir))
                return std::nullopt;
        } else if (arg == "--input") {
            if (!value(options.inputFile))
                return std::nullopt;
        } else if (arg == "--frames" || arg == "--hold-frames") {
            if (!value(text))
                return std::nullopt;
            char* end = nullptr;
            long count = std::strtol(text.c_str(), &end, 10);
            const long least = arg == "--frames" ? 0 : 1;
            if (text.empty() || *end != '\0' || count < least) {
                error = arg + " needs a count of " + std::to_string(least) + " or more, not \"" +
                        text + "\"";
                return std::nullopt;
            }
            (arg == "--frames" ? options.frames : options.holdFrames) = count;
        } else if (arg == "--plain") {
            options.plain = true;
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    if (options.dir.empty()) {
        error = "--dir needs a folder";
        return std::nullopt;
    }
    return options;
}
