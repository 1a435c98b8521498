#pragma once
// Reading map documents into plain records, without touching the game, so
// that every refusal, default and warning can be checked on its own.
//
// A document is refused when tinyxml2 could not parse it, or when its first
// node is not the element Map (an XML declaration or a comment first is
// refused too). Otherwise every element is read: elements of a kind in
// document order, attributes by name, unknown ones ignored. A missing
// attribute gets its documented default silently; a missing attribute that
// the editor always writes, or one whose text is no number, gets a default
// of its own and a Warning line. Indices are checked against the catalogue
// tables (weather, blip style, task, relation level, weapon), script names
// must name a file inside Kestrin/scripts/, and a deleted object with hash 0
// is dropped with "[DeletedObject] - Invalid!".
#include "formats/MapData.h"
#include "formats/ReadReport.h"

#include <optional>
#include <tinyxml2.h>

struct MapReading {
    std::optional<MapData> map; // nothing when the document was refused
    ReadReport report;          // starting with "| File Loaded" once parsed
};

// `parsed` is what LoadFile or Parse returned for the document.
MapReading ReadMapDocument(tinyxml2::XMLError parsed, const tinyxml2::XMLDocument& document);

// The log line and window text of a document whose root is not Map.
extern const char* const kMapRootErrorLine;
extern const char* const kMapRootErrorWindow;
