#pragma once
// The terminal view's text laid out for a terminal: rows that move the
// cursor only at their end, the key help fitted to a width, and the bytes
// that draw a screen of rows.
#include <string>
#include <vector>

// The lines as terminal rows: a line's own line breaks start rows of their
// own, tabs become spaces, other control characters but Esc (the colours)
// are left out.
std::vector<std::string> TerminalRows(const std::vector<std::string>& lines);

// The key help, its entries (between " | ") kept whole on rows of at most
// `width` columns; an entry wider than that is broken between words. 0: one
// row.
std::vector<std::string> KeyHelpRows(int width);

// What the terminal is sent to show `rows`: with `colour`, from the top
// left, every row cleared to its end and the rest of the screen cleared;
// without, the rows after a blank line.
std::string ScreenBytes(const std::vector<std::string>& rows, bool colour);

// The key help on one line.
extern const char* const kKeyHelp;
