#pragma once
// Reading a plain map text a batch of elements at a time. A parsed document
// takes several times the memory of its text (a parsed attribute alone takes
// 80 bytes, written it takes about 20), so a large map parsed whole holds
// several hundred megabytes; read in batches, it holds its text, its records
// and one batch's document.
//
// A plain map is what the editor writes: white space, the root Map (its
// attributes are passed over as always), and inside it only map elements
// (MapMeta, WorldSettings, Spawnpoint, Object, PickupObject, Light, Effect,
// Vehicle, Ped, DeletedObject), each closed in its own tag ("<Ped .../>"),
// with at most one WorldSettings and one Spawnpoint, then white space. The
// elements are taken in the order ReadMapDocument reads them (the first
// MapMeta, every DeletedObject, Object, Light, Effect, PickupObject, Vehicle
// and Ped in document order, WorldSettings, Spawnpoint), cut into batches,
// and each batch is parsed as a map of its own and read by ReadMapDocument.
// The deleted objects stay in one batch, as the reader checks them
// together. The records and report lines come out as ReadMapDocument gives
// them for the whole document.
#include "formats/MapReader.h"

#include <cstddef>
#include <optional>
#include <string_view>

// The text read in batches of about `batchBytes` of elements and at most
// a few thousand elements (at least one element each), or nothing when the
// text is not a plain map or a batch does not parse: the caller then parses
// the text whole.
std::optional<MapReading> ReadPlainMapInBatches(std::string_view text, std::size_t batchBytes);
