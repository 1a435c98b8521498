#include "app/TerminalKeys.h"

#include "platform/KeyCodes.h"
#include "sim/KeyBindings.h"

#include <cctype>
#include <cstdlib>

namespace {
using namespace platform;

constexpr int kVkHome = 0x24;
constexpr int kVkDelete = 0x2E;

TerminalInput Key(int input, bool shift = false, bool ctrl = false) {
    TerminalInput t;
    t.input = input;
    t.shift = shift;
    t.ctrl = ctrl;
    return t;
}

TerminalInput Quit() {
    TerminalInput t;
    t.quit = true;
    return t;
}

// An arrow, plain or with a modifier (Ctrl or Alt: the mouse moving).
void Arrow(char final, int modifier, std::vector<TerminalInput>& out) {
    const bool mouse = modifier == 3 || modifier == 5;
    int input = final == 'A'   ? (mouse ? sim::kMouseMoveUp : kVkUp)
                : final == 'B' ? (mouse ? sim::kMouseMoveDown : kVkDown)
                : final == 'C' ? (mouse ? sim::kMouseMoveRight : kVkRight)
                               : (mouse ? sim::kMouseMoveLeft : kVkLeft);
    out.push_back(Key(input, modifier == 2));
}

// "ESC [ params final": the key it names, if any.
void CsiKey(const std::string& params, char final, std::vector<TerminalInput>& out) {
    int modifier = 1;
    std::string first = params;
    if (auto semi = params.find(';'); semi != std::string::npos) {
        first = params.substr(0, semi);
        modifier = std::atoi(params.c_str() + semi + 1);
    }
    if (final >= 'A' && final <= 'D') {
        Arrow(final, modifier, out);
        return;
    }
    if (final == 'H') {
        out.push_back(Key(kVkHome));
        return;
    }
    if (final == 'P' || final == 'Q') { // F1, F2 with a modifier
        out.push_back(Key(final == 'P' ? sim::kMouseLeft : sim::kMouseRight));
        return;
    }
    if (final != '~')
        return;
    const int n = std::atoi(first.c_str());
    switch (n) {
    case 1:
    case 7:
        out.push_back(Key(kVkHome));
        break;
    case 2:
        out.push_back(Key(kVkNumpad0)); // Insert: the Num 0 key
        break;
    case 3:
        out.push_back(Key(kVkDelete));
        break;
    case 5:
        out.push_back(Key(kVkPageUp));
        break;
    case 6:
        out.push_back(Key(kVkPageDown));
        break;
    case 11:
        out.push_back(Key(sim::kMouseLeft));
        break;
    case 12:
        out.push_back(Key(sim::kMouseRight));
        break;
    case 15:
        out.push_back(Key(kVkF5));
        break;
    case 18:
        out.push_back(Key(sim::kWheelUp));
        break;
    case 19:
        out.push_back(Key(sim::kWheelDown));
        break;
    case 21:
        out.push_back(Quit());
        break;
    default:
        break;
    }
}

// One byte that is not part of an escape sequence.
void PlainByte(unsigned char c, std::vector<TerminalInput>& out) {
    if (c == 0x11) {
        out.push_back(Quit()); // Ctrl-Q
    } else if (c == '\r' || c == '\n') {
        out.push_back(Key(kVkReturn));
    } else if (c == 0x7F || c == 0x08) {
        out.push_back(Key(kVkBackspace));
    } else if (c == '\t') {
        out.push_back(Key(kVkTab));
    } else if (c == ' ') {
        out.push_back(Key(kVkSpace));
    } else if (c >= 0x01 && c <= 0x1A) {
        out.push_back(Key('A' + c - 1, false, true)); // Ctrl with a letter
    } else if (std::islower(c) != 0 || std::isdigit(c) != 0) {
        out.push_back(Key(std::toupper(c)));
    } else if (std::isupper(c) != 0) {
        out.push_back(Key(c, true));
    }
}

// A byte that cannot be part of an escape sequence: it breaks one off.
bool BreaksSequence(unsigned char c) {
    return c < 0x20 || c >= 0x7F;
}

} // namespace

std::vector<TerminalInput> DecodeTerminal(std::string& bytes, bool flush) {
    std::vector<TerminalInput> out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c != 0x1B) {
            PlainByte(c, out);
            ++i;
            continue;
        }
        if (i + 1 >= bytes.size()) {
            if (!flush)
                break; // the rest of a sequence may follow
            out.push_back(Key(kVkEscape));
            ++i;
            continue;
        }
        const unsigned char kind = static_cast<unsigned char>(bytes[i + 1]);
        if (kind == 'O') { // SS3: F1-F4 and arrows in application mode
            if (i + 2 >= bytes.size()) {
                if (!flush)
                    break;
                i = bytes.size();
                continue;
            }
            const unsigned char f = static_cast<unsigned char>(bytes[i + 2]);
            if (BreaksSequence(f)) {
                i += 2; // the control byte counts as itself
                continue;
            }
            if (f >= 'A' && f <= 'D')
                Arrow(static_cast<char>(f), 1, out);
            else if (f == 'P')
                out.push_back(Key(sim::kMouseLeft));
            else if (f == 'Q')
                out.push_back(Key(sim::kMouseRight));
            else if (f == 'H')
                out.push_back(Key(kVkHome));
            i += 3;
            continue;
        }
        if (kind != '[') {
            // Esc followed by another key: Esc, then that key (Alt+key in
            // most terminals; Alt is not a key the editor needs here).
            out.push_back(Key(kVkEscape));
            ++i;
            continue;
        }
        // CSI: parameter bytes (0x30-0x3F) and intermediate bytes (0x20-0x2F),
        // then one final byte (0x40-0x7E).
        std::size_t end = i + 2;
        while (end < bytes.size()) {
            const unsigned char b = static_cast<unsigned char>(bytes[end]);
            if (b < 0x20 || b > 0x3F)
                break;
            ++end;
        }
        if (end >= bytes.size()) {
            if (!flush)
                break;
            i = bytes.size();
            continue;
        }
        const unsigned char final = static_cast<unsigned char>(bytes[end]);
        if (BreaksSequence(final)) {
            i = end; // the control byte (or Esc) counts as itself
            continue;
        }
        CsiKey(bytes.substr(i + 2, end - i - 2), static_cast<char>(final), out);
        i = end + 1;
    }
    bytes.erase(0, i);
    return out;
}

std::string InputLabel(int input) {
    switch (input) {
    case kVkReturn:
        return "Enter";
    case kVkBackspace:
        return "Backspace";
    case kVkEscape:
        return "Esc";
    case kVkSpace:
        return "Space";
    case kVkTab:
        return "Tab";
    case kVkShift:
        return "Shift";
    case kVkControl:
        return "Ctrl";
    case kVkMenu:
        return "Alt";
    case kVkUp:
        return "Up";
    case kVkDown:
        return "Down";
    case kVkLeft:
        return "Left";
    case kVkRight:
        return "Right";
    case kVkPageUp:
        return "PgUp";
    case kVkPageDown:
        return "PgDn";
    case kVkHome:
        return "Home";
    case kVkDelete:
        return "Del";
    case kVkNumpad0:
        return "Insert (Num 0)";
    case sim::kMouseLeft:
        return "F1 (left click)";
    case sim::kMouseRight:
        return "F2 (right click)";
    case sim::kWheelUp:
        return "F7 (wheel up)";
    case sim::kWheelDown:
        return "F8 (wheel down)";
    case sim::kMouseMoveLeft:
        return "Ctrl+Left (look)";
    case sim::kMouseMoveRight:
        return "Ctrl+Right (look)";
    case sim::kMouseMoveUp:
        return "Ctrl+Up (look)";
    case sim::kMouseMoveDown:
        return "Ctrl+Down (look)";
    default:
        break;
    }
    if (input >= kVkF1 && input < kVkF1 + 24)
        return "F" + std::to_string(input - kVkF1 + 1);
    if ((input >= 'A' && input <= 'Z') || (input >= '0' && input <= '9'))
        return std::string(1, static_cast<char>(input));
    return "key " + std::to_string(input);
}
