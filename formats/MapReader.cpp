/*
 * Turns a parsed tinyxml2 document into records plus a report of what went wrong on the way.
 * ReadMapDocument first refuses a failed parse or a wrong root, then walks the root's children
 * once to report what will be passed over, and then goes through them again kind by kind, letting
 * each kind's table fill the records. All steps append to the one report, so the order of the
 * calls is also the order of its lines. The map is put into the result only at the end, which
 * leaves it empty on a refusal.
 */
#include "formats/MapReader.h"

#include "formats/MapElementIO.h"
#include "formats/MapElementTables.h"
#include "formats/NumberText.h"
#include "host/Log.h"

#include <algorithm>
#include <cstring>

using tinyxml2::XMLElement;

const char* const kMapRootErrorLine =
    "Load failed because we could not find the root, make sure the xml is valid.";
const char* const kMapRootErrorWindow =
    "Load failed because the root is not correct. Make sure the xml starts with <Map>";

namespace {

// A record of the element read by its table; fields without an attribute
// keep the record's defaults.
template <typename R>
R ReadRecord(const XMLElement& e, const MapElementTable<R>& table, ReadReport& report) {
    R record;
    ReadMapElement(e, table, record, report);
    return record;
}

// The names come from the tables, compared exactly. A new kind of element must be listed here as
// well as read in ReadMapDocument, or it is read and still reported as unknown.
bool IsMapElement(const char* name) {
    const char* const known[] = {MapMetaTable().element,    WorldSettingsTable().element,
                                 SpawnpointTable().element, ObjectTable().element,
                                 PickupTable().element,     LightTable().element,
                                 EffectTable().element,     VehicleTable().element,
                                 PedTable().element,        DeletedObjectTable().element};
    return std::any_of(std::begin(known), std::end(known),
                       [&](const char* element) { return std::strcmp(element, name) == 0; });
}

// Counts the elements below this one at every depth, without itself; text and comments do not
// count. For <A><B/><C><D/></C></A> it adds 1 for B and 1 + 1 for C with its D, giving 3.
std::size_t ElementsInside(const XMLElement& element) {
    std::size_t count = 0;
    for (const XMLElement* e = element.FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement())
        count += 1 + ElementsInside(*e);
    return count;
}

std::string ElementsText(std::size_t count) {
    // FormatInt takes an int32, so the count is capped at the largest one before the cast.
    return FormatInt(static_cast<std::int32_t>(std::min<std::size_t>(count, 2147483647))) +
           (count == 1 ? " element" : " elements");
}

// One Warning for each thing of the document the reader passes over: an
// element it does not know (names are case-sensitive) with everything in
// it, elements inside a known one, a second WorldSettings or Spawnpoint,
// and elements after the Map element.
void ReportIgnoredContent(const XMLElement& root, ReadReport& report) {
    bool seenWorld = false;
    bool seenSpawn = false;
    for (const XMLElement* e = root.FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
        const std::string line = FormatInt(e->GetLineNum());
        const std::size_t inside = ElementsInside(*e);
        if (!IsMapElement(e->Name())) {
            report.Add(Warning,
                       "[Map] Unknown element <" + ShownText(e->Name()) + "> on line " + line +
                           " ignored" +
                           (inside == 0 ? std::string()
                                        : ", with the " + ElementsText(inside) + " inside it"));
            // One line covers the unknown element and all it holds, so the checks for known
            // elements are skipped.
            continue;
        }
        // There is no continue here: a second WorldSettings that also holds elements gets both
        // this line and the one below.
        if (inside != 0)
            report.Add(Warning, "[Map] " + std::string(e->Name()) + " on line " + line + " holds " +
                                    ElementsText(inside) + ", ignored");
        const bool world = std::strcmp(e->Name(), WorldSettingsTable().element) == 0;
        const bool spawn = std::strcmp(e->Name(), SpawnpointTable().element) == 0;
        if (world || spawn) {
            // The flag is set at the first element of its kind, so each later one gets a line.
            // This matches ReadMapDocument, which takes the first with FirstChildElement.
            bool& seen = world ? seenWorld : seenSpawn;
            if (seen)
                report.Add(Warning, "[Map] A second " + std::string(e->Name()) + " on line " +
                                        line + " ignored; the first one is used");
            seen = true;
        }
    }
    for (const XMLElement* e = root.NextSiblingElement(); e != nullptr; e = e->NextSiblingElement())
        report.Add(Warning, "[Map] Element <" + ShownText(e->Name()) + "> on line " +
                                FormatInt(e->GetLineNum()) + " after the Map element ignored");
}

// Elements of one kind among the root's children, in document order.
template <typename R>
void ReadAll(const XMLElement& root, const MapElementTable<R>& table, ReadReport& report,
             std::vector<R>& list) {
    // Both calls filter by name, so elements of other kinds in between are stepped over.
    for (const XMLElement* e = root.FirstChildElement(table.element); e != nullptr;
         e = e->NextSiblingElement(table.element))
        list.push_back(ReadRecord(*e, table, report));
}

} // namespace

MapReading ReadMapDocument(tinyxml2::XMLError parsed, const tinyxml2::XMLDocument& document) {
    MapReading reading;
    ReadReport& report = reading.report;
    if (parsed != tinyxml2::XML_SUCCESS) {
        report.Add(Error, "Map load failed Error code:" + FormatInt(static_cast<int>(parsed)));
        return reading;
    }
    report.Add(Note, "| File Loaded");
    const tinyxml2::XMLNode* first = document.FirstChild();
    // An empty document has no first node, and ToElement gives null for a declaration or a
    // comment; both end in the refusal below.
    const XMLElement* root = first == nullptr ? nullptr : first->ToElement();
    if (root == nullptr || std::strcmp(root->Name(), "Map") != 0) {
        report.Add(Error, kMapRootErrorLine);
        report.windows.push_back(kMapRootErrorWindow);
        return reading;
    }
    ReportIgnoredContent(*root, report);
    MapData map;
    // The fields of MapMeta belong to MapData itself, so it is read straight into the map and not
    // into a record of its own.
    if (const XMLElement* meta = root->FirstChildElement(MapMetaTable().element))
        ReadMapElement(*meta, MapMetaTable(), map, report);
    ReadAll(*root, DeletedObjectTable(), report, map.deletedObjects);
    // Runs after all deleted objects are read, so these lines follow whatever reading them
    // reported, one for each record dropped.
    std::erase_if(map.deletedObjects, [&](const MapDeletedObject& d) {
        if (d.Hash != 0)
            return false;
        report.Add(Warning, "[DeletedObject] - Invalid!");
        return true;
    });
    // ReadPlainMapInBatches promises the same report lines as this function, so a change to this
    // order has to be made there too.
    ReadAll(*root, ObjectTable(), report, map.objects);
    ReadAll(*root, LightTable(), report, map.lights);
    ReadAll(*root, EffectTable(), report, map.effects);
    ReadAll(*root, PickupTable(), report, map.pickups);
    ReadAll(*root, VehicleTable(), report, map.vehicles);
    ReadAll(*root, PedTable(), report, map.peds);
    const XMLElement* world = root->FirstChildElement(WorldSettingsTable().element);
    if (world != nullptr)
        map.worldSettings = ReadRecord(*world, WorldSettingsTable(), report);
    else
        map.worldSettings.reset();
    const XMLElement* spawn = root->FirstChildElement(SpawnpointTable().element);
    if (spawn != nullptr)
        map.spawnpoint = ReadRecord(*spawn, SpawnpointTable(), report);
    reading.map = std::move(map);
    return reading;
}
