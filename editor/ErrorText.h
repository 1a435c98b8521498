#pragma once
// Laying out the text of a message window: cut to the window's room, then
// broken into lines of about 100 characters at white space.
#include <cstddef>
#include <string>
#include <string_view>

// The characters a message window shows; a longer text is cut to this many.
inline constexpr std::size_t kErrorTextRoom = 1007;
// A line is broken once it holds this many characters.
inline constexpr int kErrorTextLineLength = 100;

// The text without the line breaks at its end: a script's error text ends
// with one, which a window would show as an empty last line.
std::string WithoutTrailingLineBreaks(std::string text);

// The text cut to kErrorTextRoom characters, never inside a UTF-8 sequence.
std::string FitErrorText(std::string_view text);

// Copies the text, turning white space into line breaks: once a line holds
// 100 characters, a following white space becomes the break; otherwise the
// last white space of that line does, and the rest of the line moves to the
// next one. A line without white space runs on uncut. A newline of the text
// starts a new line and counts as its first character. The result is as long
// as the text; breaking only ever looks back within the current line, so it
// always ends.
std::string WrapErrorText(std::string_view text);
