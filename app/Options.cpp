#include "app/Options.h"

#include <cstdlib>
#include <filesystem>

const char* const kUsage =
    "usage: kestrin-sim [--headless] [--dir DIR] [--frames N] [--input FILE]\n"
    "                   [--repeat-delay MS] [--plain] [--help]\n"
    "  --dir DIR      the game's working folder, holding Kestrin/ (default: game)\n"
    "  --frames N     frames to run (headless: after the input file)\n"
    "  --input FILE   input commands to apply first, one a line\n"
    "  --headless     no terminal view: run, print the last screen and the log's end, exit\n"
    "  --repeat-delay MS  terminal: how long Enter, or a key a hold prompt waits for,\n"
    "                 counts as held after its first byte when no repeat follows\n"
    "                 (default 750; set it above your terminal's key-repeat delay;\n"
    "                 0: only repeats hold a key)\n"
    "  --plain        terminal: no colours or cursor moves\n"
    "  --help         print this and how to run the script checker, and exit\n";

namespace {

// A word as the shell reads it back: as it is when it holds nothing the
// shell would take apart, else in single quotes.
std::string ShellWord(const std::string& word) {
    const bool plain = !word.empty() &&
                       word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                              "0123456789_./+-:@%,=") == std::string::npos;
    if (plain)
        return word;
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

std::string ScriptCheckerLine(const std::string& dir, const std::string& checker) {
    std::error_code failed;
    std::filesystem::path folder = std::filesystem::absolute(dir, failed);
    if (failed)
        folder = dir;
    return "Script checker: cd " + ShellWord(folder.lexically_normal().string()) + " && " +
           ShellWord(checker) + " Kestrin/scripts/NAME.chai";
}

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
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--dir") {
            if (!value(options.dir))
                return std::nullopt;
        } else if (arg == "--input") {
            if (!value(options.inputFile))
                return std::nullopt;
        } else if (arg == "--frames" || arg == "--repeat-delay") {
            if (!value(text))
                return std::nullopt;
            char* end = nullptr;
            long count = std::strtol(text.c_str(), &end, 10);
            const bool delay = arg == "--repeat-delay";
            if (text.empty() || *end != '\0' || count < 0 || (delay && count > 60000)) {
                error =
                    arg +
                    (delay ? " needs a time from 0 to 60000 ms" : " needs a count of 0 or more") +
                    ", not \"" + text + "\"";
                return std::nullopt;
            }
            (arg == "--frames" ? options.frames : options.repeatDelayMs) = count;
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
