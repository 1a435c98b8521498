#include "app/InputScript.h"

#include "app/KeyNames.h"
#include "sim/Host.h"
#include "sim/ScreenReader.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace {

bool ReadCount(std::istringstream& in, long& value) {
    std::string word;
    if (!(in >> word))
        return false;
    char* end = nullptr;
    value = std::strtol(word.c_str(), &end, 10);
    return *end == '\0' && value >= 0;
}

} // namespace

std::vector<InputCommand> ParseInputScript(const std::string& text,
                                           std::vector<std::string>& errors) {
    std::vector<InputCommand> commands;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        std::istringstream in(line);
        std::string verb;
        if (!(in >> verb) || verb[0] == '#')
            continue;
        std::transform(verb.begin(), verb.end(), verb.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        InputCommand cmd;
        cmd.line = number;
        std::string arg;
        bool ok = true;
        if (verb == "down" || verb == "up" || verb == "tap") {
            cmd.kind = verb == "down" ? InputCommand::Kind::KeyDown
                       : verb == "up" ? InputCommand::Kind::KeyUp
                                      : InputCommand::Kind::KeyTap;
            ok = static_cast<bool>(in >> arg) && (cmd.key = KeyFromName(arg)) >= 0;
        } else if (verb == "hold") {
            cmd.kind = InputCommand::Kind::HoldControl;
            ok = static_cast<bool>(in >> cmd.control) && ReadCount(in, cmd.amount);
        } else if (verb == "frames") {
            cmd.kind = InputCommand::Kind::Frames;
            ok = ReadCount(in, cmd.amount);
        } else if (verb == "print") {
            cmd.kind = InputCommand::Kind::Print;
        } else {
            ok = false;
        }
        std::string extra;
        if (ok && (in >> extra))
            ok = false;
        if (ok)
            commands.push_back(cmd);
        else
            errors.push_back("line " + std::to_string(number) + ": cannot read \"" + line + "\"");
    }
    return commands;
}

void PrintScreen(const sim::Host& host, std::ostream& out) {
    for (const std::string& line : sim::DescribeScreen(sim::ReadScreen(host.LastFrame())))
        out << line << '\n';
}

void ApplyInput(sim::Host& host, const InputCommand& command, std::ostream& out) {
    switch (command.kind) {
    case InputCommand::Kind::KeyDown:
        host.KeyDown(command.key);
        break;
    case InputCommand::Kind::KeyUp:
        host.KeyUp(command.key);
        break;
    case InputCommand::Kind::KeyTap:
        // A quick press: down for one frame, as a player's finger is, so the
        // menu keys that act while held see it too.
        host.KeyDown(command.key);
        host.RunFrames(1);
        host.KeyUp(command.key);
        break;
    case InputCommand::Kind::HoldControl:
        host.HoldControl(command.control, static_cast<std::uint32_t>(command.amount));
        break;
    case InputCommand::Kind::Frames:
        host.RunFrames(static_cast<int>(command.amount));
        break;
    case InputCommand::Kind::Print:
        out << "--- frame " << host.Frame() << " ---\n";
        PrintScreen(host, out);
        break;
    }
}
