#pragma once
// Reading a map file from disk into records (files/MapReader.h), with what
// the player is told when the file cannot be read at all: besides the log
// line "Map load failed Error code:N", an error window naming the file and
// the problem in words, with the parser's error name and line.
//
// Before the text is handed to the XML parser it is scanned once for
// elements with far more attributes than any map element has: the parser
// takes time quadratic in the attributes of one element, so such a file is
// refused up front (log line and window) instead of stalling the game.
#include "files/MapReader.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// More attributes than this on one element refuse the file; the largest map
// element (Ped) has fewer than 80.
inline constexpr std::size_t kMaxMapAttributesPerElement = 1000;

struct AttributeFlood {
    int line = 0;          // where the element starts, from 1
    std::size_t count = 0; // attributes counted, at least the limit + 1
};

// The first element of the text with more than `limit` attributes, or
// nothing. One pass over the text; comments, CDATA sections, declarations
// and quoted values are skipped.
std::optional<AttributeFlood> FindAttributeFlood(std::string_view text, std::size_t limit);

// The problem in words of a text tinyxml2 could not parse, for the window:
// "the file is empty", "the file is UTF-16 text (save it as UTF-8)", ...
std::string ParseProblemInWords(tinyxml2::XMLError error, std::string_view text);

// The file read, scanned, parsed and read into records.
MapReading ReadMapFile(const std::string& path);
