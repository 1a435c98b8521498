#pragma once
// Reading a map file from disk into records (formats/MapReader.h), with what
// the player is told when the file cannot be read at all: besides the log
// line "Map load failed Error code:N", an error window naming the file and
// the problem in words, with the parser's error name and line.
//
// A file larger than kMaxMapFileBytes is refused before it is read: its size
// is looked at first, and no more than the bound is ever read (a file that
// grows while it is read, or has no size, is refused once it passes it).
// Before the text is handed to the XML parser it is scanned once for
// elements with far more attributes than any map element has: the parser
// takes time quadratic in the attributes of one element, so such a file is
// refused up front (log line and window) instead of stalling the game. The
// same scan counts the elements, and a file with more than kMaxMapElements
// is refused as well.
//
// A plain map (formats/MapFileBatches.h) is parsed a batch of elements at a
// time, so that besides the text and the records only one batch's document
// is held; any other text is parsed whole, with the same result.
#include "formats/MapReader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// More attributes than this on one element refuse the file; the largest map
// element (Ped) has fewer than 80.
inline constexpr std::size_t kMaxMapAttributesPerElement = 1000;

// A larger map file is refused unread: 128 MiB. The largest map the editor
// writes of 50,000 entities, all peds with every attribute at its widest and
// script names of 255 characters, has 110 MB (bench/files/bench_map_size.cpp);
// one of 50,000 objects of the same kind has 28 MB.
inline constexpr std::uintmax_t kMaxMapFileBytes = 128u * 1024u * 1024u;

// A map file with more elements is refused before it is parsed. Each
// element becomes a record and most of them an entity of the editor's, a
// few kilobytes each with its script engines, whatever the size of the
// element's text: without this bound a file under the size bound could
// hold millions of 20-byte elements. The editor's largest maps have 50,000
// entities and the world objects they delete.
inline constexpr std::size_t kMaxMapElements = 200000;

// Elements of a plain map are parsed in batches of about this many bytes of
// text.
inline constexpr std::size_t kMapBatchBytes = 1u << 20;

struct MapFileBounds {
    std::uintmax_t maxBytes = kMaxMapFileBytes;
    std::size_t maxElements = kMaxMapElements;
    std::size_t batchBytes = kMapBatchBytes;
};

struct AttributeFlood {
    int line = 0;          // where the element starts, from 1
    std::size_t count = 0; // attributes counted, at least the limit + 1
};

struct MapTextScan {
    std::optional<AttributeFlood> flood; // the scan stops there
    std::size_t elements = 0;            // start tags counted
};

// The first element of the text with more than `attributeLimit`
// attributes, if any, and the number of elements. One pass over the text;
// comments, CDATA sections, declarations, end tags and quoted values are
// skipped.
MapTextScan ScanMapText(std::string_view text, std::size_t attributeLimit);
std::optional<AttributeFlood> FindAttributeFlood(std::string_view text, std::size_t limit);

// The problem in words of a text tinyxml2 could not parse, for the window:
// "the file is empty", "the file is UTF-16 text (save it as UTF-8)", ...
std::string ParseProblemInWords(tinyxml2::XMLError error, std::string_view text);

// The file read, scanned, parsed and read into records.
MapReading ReadMapFile(const std::string& path, const MapFileBounds& bounds = {});
