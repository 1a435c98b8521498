// Feeds arbitrary bytes to the map reader as a map file, as LoadMap does:
// the attribute scan first, then the parser and the reader, and the reader
// of plain maps a few elements at a time, which must agree with it. Besides
// surviving every input, a document the reader accepts must come out of the
// writer and read back to the same records and the same text: what was read
// is always writable, and the editor's own output is stable.
#include "formats/MapFile.h"
#include "formats/MapFileBatches.h"
#include "formats/MapReader.h"
#include "formats/MapWriter.h"
#include "formats/SafeSave.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

bool SameBits(float a, float b) {
    return a == b || (a != a && b != b);
}

std::string Written(const MapData& map) {
    tinyxml2::XMLDocument document;
    BuildMapDocument(document, map);
    return PrintDocument(document);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (FindAttributeFlood(input, kMaxMapAttributesPerElement))
        return 0; // refused before parsing
    tinyxml2::XMLDocument document;
    tinyxml2::XMLError parsed = document.Parse(input.data(), input.size());
    MapReading reading = ReadMapDocument(parsed, document);
    if (parsed != tinyxml2::XML_SUCCESS)
        Check(!ParseProblemInWords(parsed, input).empty());
    // A plain map read a few elements at a time reads as the whole document.
    if (std::optional<MapReading> batched = ReadPlainMapInBatches(input, 64)) {
        Check(reading.map.has_value() && batched->map.has_value());
        Check(batched->report.lines == reading.report.lines);
        Check(batched->report.warnings == reading.report.warnings);
        Check(batched->report.windows == reading.report.windows);
        const MapData& a = *batched->map;
        const MapData& b = *reading.map;
        Check(a.Creator == b.Creator);
        Check(a.worldSettings.has_value() == b.worldSettings.has_value());
        Check(a.spawnpoint.has_value() == b.spawnpoint.has_value());
        Check(a.objects.size() == b.objects.size());
        for (std::size_t i = 0; i < a.objects.size(); ++i)
            Check(a.objects[i].LOD == b.objects[i].LOD &&
                  a.objects[i].Script == b.objects[i].Script);
        Check(Written(a) == Written(b));
    }
    if (!reading.map)
        return 0;
    const MapData& first = *reading.map;

    // Written and read again, the records stay the same.
    tinyxml2::XMLDocument written;
    BuildMapDocument(written, first);
    const std::string text = PrintDocument(written);
    tinyxml2::XMLDocument again;
    MapReading second = ReadMapDocument(again.Parse(text.c_str(), text.size()), again);
    Check(second.map.has_value());
    const MapData& back = *second.map;
    // The writer's own text reads back to the same text.
    tinyxml2::XMLDocument rewritten;
    BuildMapDocument(rewritten, back);
    Check(PrintDocument(rewritten) == text);
    Check(back.objects.size() == first.objects.size());
    Check(back.peds.size() == first.peds.size());
    Check(back.lights.size() == first.lights.size());
    Check(back.effects.size() == first.effects.size());
    Check(back.vehicles.size() == first.vehicles.size());
    Check(back.pickups.size() == first.pickups.size());
    Check(back.deletedObjects.size() == first.deletedObjects.size());
    for (std::size_t i = 0; i < first.objects.size(); ++i) {
        Check(back.objects[i].Hash == first.objects[i].Hash);
        Check(back.objects[i].Script == first.objects[i].Script);
        Check(back.objects[i].BlipType == first.objects[i].BlipType);
    }
    for (std::size_t i = 0; i < first.peds.size(); ++i) {
        Check(back.peds[i].Weapon == first.peds[i].Weapon);
        Check(back.peds[i].Task == first.peds[i].Task);
        Check(back.peds[i].Scenario == first.peds[i].Scenario);
        Check(SameBits(back.peds[i].Scale, first.peds[i].Scale));
    }
    for (std::size_t i = 0; i < first.effects.size(); ++i) {
        Check(back.effects[i].Asset == first.effects[i].Asset);
        Check(back.effects[i].Effect == first.effects[i].Effect);
    }
    return 0;
}
