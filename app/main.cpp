// kestrin-sim: the editor in the simulated game.
#include "app/EditorStatus.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/Terminal.h"
#include "app/TerminalView.h"
#include "chai/HeapCount.h"
#include "mainloop/Entry.h"
#include "sim/Host.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

int main(int argc, char** argv) {
    chai::keep_heap_top();
    std::string error;
    std::optional<Options> options = ParseOptions(argc, argv, error);
    if (!options) {
        std::cerr << "kestrin-sim: " << error << "\n" << kUsage;
        return 2;
    }
    // How to check a script of this game folder before the game runs it:
    // with the usage, and again at the end, where the terminal's scrollback
    // no longer hides it.
    const std::string checker = ScriptCheckerLine(options->dir, KESTRIN_SCRIPT_CHECKER);
    if (options->help) {
        std::cout << kUsage
                  << "The script checker on a script of the game folder (docs/scripting.md),\n"
                     "also printed when kestrin-sim ends; it takes the kind of entity from the\n"
                     "name the script uses (Object, Ped or Light; --entity KIND names it):\n"
                  << checker << "\n";
        return 0;
    }

    std::vector<InputCommand> commands;
    if (!options->inputFile.empty()) {
        std::ifstream in(options->inputFile);
        if (!in) {
            std::cerr << "kestrin-sim: cannot read input file " << options->inputFile << "\n";
            return 2;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> errors;
        commands = ParseInputScript(text.str(), errors);
        for (const std::string& e : errors)
            std::cerr << "kestrin-sim: " << options->inputFile << " " << e << "\n";
        if (!errors.empty())
            return 2;
    }

    sim::HostOptions hostOptions;
    hostOptions.workDir = options->dir;
    // A world with objects of its own to select and remove (sim/WorldObjects.h).
    hostOptions.worldObjects = true;
    // The game keeps no record of the calls it answers; kept here, the
    // record would grow with every call a placed entity's script makes.
    hostOptions.journalAnsweredCalls = false;
    // Models take a few frames to load, as in the game (HostOptions).
    sim::Host host(hostOptions);
    // The catalogues name thousands of models; the simulated game knows them all.
    host.streaming().assumeAllKnown = true;
    host.StartLibrary(DllMain);

    for (const InputCommand& command : commands)
        ApplyInput(host, command, std::cout);

    if (!options->headless) {
        TerminalOptions terminal;
        terminal.timing.firstRepeatMs = static_cast<std::uint32_t>(options->repeatDelayMs);
        terminal.colour = !options->plain;
        int status = RunInteractive(host, terminal);
        std::cout << checker << "\n";
        std::cout.flush();
        std::_Exit(status);
    }

    host.RunFrames(static_cast<int>(options->frames));
    // The last screen as the terminal view shows it: what the editor does,
    // the menus and windows, and the end of the log (also with the editor
    // closed, when nothing is drawn).
    for (const std::string& line : BuildTerminalView(host, ReadEditorStatus(), false))
        std::cout << line << '\n';
    std::cout.flush();
    std::cerr << checker << '\n';
    std::cerr.flush();
    // The script's thread waits in scriptWait for ever; leave without
    // tearing down what it may still refer to.
    std::_Exit(0);
}
