/*
 * Turns the host's command line into a HostOptions and holds the usage text. ParseHostOptions
 * walks the arguments once: flags are stored at once, other known names take the next argument as
 * their value, and numbers go through ParseNumber with a range for each option. Parsing stops at
 * the first bad argument with a message in error, and what was stored before it stays. A repeated
 * option overwrites its earlier value.
 */
#include "winhost/HostOptions.h"

#include <charconv>

namespace winhost {

namespace {

// A whole decimal or 0x-prefixed hexadecimal number in [low, high].
bool ParseNumber(std::string_view text, long low, long high, long& value) {
    int base = 10;
    // The prefix counts only with something after it: "0x10" is read as 16, while a bare "0x"
    // stays decimal, stops at the x and is refused below.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    if (text.empty())
        return false;
    // from_chars skips no spaces and takes no plus sign, and a number too large for long comes
    // back as an error. Comparing end with the end of the text refuses trailing characters, so
    // "16ms" fails although 16 was read.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

} // namespace

// The defaults in parentheses repeat the initialisers in HostOptions; a change to one needs the
// same change here.
const char* HostUsage() {
    return "usage: kestrin-winhost [options]\n"
           "  --library FILE    the library to load (Kestrin.asi)\n"
           "  --hook FILE       the stand-in script hook (ScriptHookRDR2.dll)\n"
           "  --input FILE      an input script in kestrin-sim's format, before the frames\n"
           "  --frames N        game frames to run (120)\n"
           "  --frame-ms N      milliseconds a frame (16)\n"
           "  --screen          print the texts of the last frame\n"
           "  --cycles N        load, run and unload the library N times in one process (1),\n"
           "                    printing what each cycle leaves\n"
           "  --exit-loaded     end the process with the library loaded, as a quitting game\n"
           "                    does, instead of unloading it (after the last cycle)\n"
           "  --clear-world     after each unload, delete the entities left in the world\n"
           "  --tls-left N      take TLS slots until N are left before the library loads\n"
           "  --heap-dump FILE  with --cycles, append the heaps' busy blocks after each cycle\n"
           "  --leak-handles N  with --cycles, open N handles after each cycle and never close\n"
           "                    them (a planted leak, for the checks of reloads)\n"
           "  --frame-stats FILE  run the frames one at a time and append a line for each to\n"
           "                    FILE: its time and the process's threads, handles and memory\n"
           "  --help            this text\n";
}

bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options,
                      std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--screen") {
            options.printScreen = true;
            continue;
        }
        if (arg == "--exit-loaded") {
            options.exitLoaded = true;
            continue;
        }
        if (arg == "--clear-world") {
            options.clearWorld = true;
            continue;
        }
        if (arg == "--help") {
            // Parsing goes on after --help, so a bad argument later on still makes the call fail
            // and the caller prints the error instead of the usage.
            options.help = true;
            continue;
        }
        // Checked before the value is looked for, so an unknown name at the end is reported as
        // unknown, not as lacking a value. An option added to the chain below must be named here
        // too.
        if (arg != "--library" && arg != "--hook" && arg != "--frames" && arg != "--frame-ms" &&
            arg != "--input" && arg != "--cycles" && arg != "--tls-left" && arg != "--heap-dump" &&
            arg != "--leak-handles" && arg != "--frame-stats") {
            error = "unknown argument: " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // Moves the index past the value, so the loop does not read it as an option. The value is
        // taken as it stands, even when it begins with dashes.
        const std::string& value = args[++i];
        long number = 0;
        if (arg == "--library") {
            options.library = value;
        } else if (arg == "--hook") {
            options.hook = value;
        } else if (arg == "--frames") {
            // Zero is accepted: the library is then loaded and its script state checked without
            // this option running a frame.
            if (!ParseNumber(value, 0, 1'000'000, number)) {
                error = "--frames wants a count from 0 to 1000000: " + value;
                return false;
            }
            options.frames = static_cast<int>(number);
        } else if (arg == "--frame-ms") {
            if (!ParseNumber(value, 1, 1000, number)) {
                error = "--frame-ms wants 1 to 1000: " + value;
                return false;
            }
            options.frameMs = static_cast<unsigned>(number);
        } else if (arg == "--cycles") {
            // At least 1, because the host's cycle loop would load nothing for 0.
            if (!ParseNumber(value, 1, 1000, number)) {
                error = "--cycles wants 1 to 1000: " + value;
                return false;
            }
            options.cycles = static_cast<int>(number);
        } else if (arg == "--tls-left") {
            // Zero is a real request, to leave no slot free; the default of -1 lies outside this
            // range and so still means that the option was not given.
            if (!ParseNumber(value, 0, 1088, number)) {
                error = "--tls-left wants 0 to 1088: " + value;
                return false;
            }
            options.tlsLeft = static_cast<int>(number);
        } else if (arg == "--leak-handles") {
            if (!ParseNumber(value, 0, 100, number)) {
                error = "--leak-handles wants 0 to 100: " + value;
                return false;
            }
            options.leakHandles = static_cast<int>(number);
        } else if (arg == "--heap-dump") {
            options.heapDump = value;
        } else if (arg == "--frame-stats") {
            options.frameStats = value;
        } else { // --input
            // Only --input gets here, as the name check above has turned away what the branches do
            // not handle.
            options.inputFile = value;
        }
    }
    return true;
}

} // namespace winhost
