#include "app/InputScript.h"

#include "app/KeyNames.h"
#include "sim/Host.h"
#include "sim/Joaat.h"
#include "sim/ScreenReader.h"

#include <algorithm>
#include <cstdlib>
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

// Keys go to the keyboard (and their controls); the mouse to its controls.
void InputDown(sim::Host& host, int input) {
    if (input >= 256)
        host.MouseDown(input);
    else
        host.KeyDown(input);
}

void InputUp(sim::Host& host, int input) {
    if (input >= 256)
        host.MouseUp(input);
    else
        host.KeyUp(input);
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
        } else if (verb == "press" || verb == "release") {
            cmd.kind = verb == "press" ? InputCommand::Kind::PressControl
                                       : InputCommand::Kind::ReleaseControl;
            ok = static_cast<bool>(in >> cmd.control);
            std::string value;
            if (ok && verb == "press" && (in >> value)) {
                char* end = nullptr;
                cmd.value = std::strtof(value.c_str(), &end);
                ok = *end == '\0' && cmd.value >= -1.0f && cmd.value <= 1.0f;
            }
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
        InputDown(host, command.key);
        break;
    case InputCommand::Kind::KeyUp:
        InputUp(host, command.key);
        break;
    case InputCommand::Kind::KeyTap:
        // A quick press: down for one frame, as a player's finger is, so the
        // menu keys that act while held see it too.
        InputDown(host, command.key);
        host.RunFrames(1);
        InputUp(host, command.key);
        break;
    case InputCommand::Kind::PressControl:
        host.controls().SetAxis(sim::Joaat(command.control), command.value);
        host.PressControl(command.control);
        break;
    case InputCommand::Kind::ReleaseControl:
        host.ReleaseControl(command.control);
        host.controls().SetAxis(sim::Joaat(command.control), 0.0f);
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
