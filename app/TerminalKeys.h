#pragma once
// Terminal bytes to the game's keys and mouse.
//
// A terminal reports key presses (and repeats while a key is held), never
// releases: app/KeyFeed.h plays them to the game. Letters are their keys (a capital is Shift with
// the letter, a control character Ctrl with it: Ctrl+C reaches the editor as Ctrl and C); Enter,
// Backspace, Tab, Esc, Space, the arrows, Page Up and Down, Home, Delete and F5 are their keys;
// Insert is the Num 0 key (as with Num Lock off). The mouse has keys of its own: F1 the left
// button, F2 the right button, F7 and F8 the wheel up and down, Ctrl+arrows (or Alt+arrows) moving
// it. Ctrl-Q and F10 quit: the game uses neither.
#include <string>
#include <vector>

struct TerminalInput {
    bool quit = false;
    // The key code (0-255) or sim::MouseInput; with the modifiers held with it.
    int input = 0;
    bool shift = false;
    bool ctrl = false;
};

// Decodes what `bytes` holds and removes it; an escape sequence cut off at
// the end stays for the next call, unless `flush` is set (a lone Esc that
// nothing followed is the Esc key). A control byte (Ctrl-Q among them) or an
// Esc inside an escape sequence breaks the sequence off and counts as
// itself, so no byte of a broken sequence can hide a quit.
std::vector<TerminalInput> DecodeTerminal(std::string& bytes, bool flush);

// The name a player knows the input by: "Enter", "Q", "F1 (left click)".
std::string InputLabel(int input);
