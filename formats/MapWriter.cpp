/*
 * Turns records into tinyxml2 elements through the same tables the reader uses, so names and
 * attributes are defined in one place for both directions. Each New function returns an element
 * that belongs to the document but has no place in it yet; BuildMapDocument makes the root and
 * appends them one after another, which fixes the order in the file.
 */
#include "formats/MapWriter.h"

#include "formats/MapElementIO.h"
#include "formats/MapElementTables.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

XMLElement* NewMapMetaElement(XMLDocument& document, const std::string& creator) {
    // The MapMeta table works on a whole MapData, so a temporary one carries the creator and its
    // other fields stay at their defaults.
    MapData meta;
    meta.Creator = creator;
    return WriteMapElement(document, MapMetaTable(), meta);
}

XMLElement* NewWorldSettingsElement(XMLDocument& document, const MapWorldSettings& settings,
                                    const MapClock& clock) {
    MapWorldSettings written = settings;
    // The clock passed in replaces the one in the settings, on a copy, so the caller's record
    // keeps its own.
    written.clock = clock;
    return WriteMapElement(document, WorldSettingsTable(), written);
}

XMLElement* NewSpawnpointElement(XMLDocument& document, const MapSpawnpoint& spawn) {
    // Only a spawn point that is set is written.
    MapSpawnpoint written = spawn;
    written.Set = true;
    return WriteMapElement(document, SpawnpointTable(), written);
}

XMLElement* NewObjectElement(XMLDocument& document, const MapObject& object) {
    return WriteMapElement(document, ObjectTable(), object);
}

XMLElement* NewPickupElement(XMLDocument& document, const MapPickup& pickup) {
    return WriteMapElement(document, PickupTable(), pickup);
}

XMLElement* NewLightElement(XMLDocument& document, const MapLight& light) {
    return WriteMapElement(document, LightTable(), light);
}

XMLElement* NewEffectElement(XMLDocument& document, const MapEffect& effect) {
    return WriteMapElement(document, EffectTable(), effect);
}

XMLElement* NewVehicleElement(XMLDocument& document, const MapVehicle& vehicle) {
    return WriteMapElement(document, VehicleTable(), vehicle);
}

XMLElement* NewPedElement(XMLDocument& document, const MapPed& ped) {
    return WriteMapElement(document, PedTable(), ped);
}

XMLElement* NewDeletedObjectElement(XMLDocument& document, const MapDeletedObject& deleted) {
    return WriteMapElement(document, DeletedObjectTable(), deleted);
}

void BuildMapDocument(XMLDocument& document, const MapData& map) {
    // Nothing is put before the root, not even an XML declaration, because ReadMapDocument refuses
    // a document whose first node is not Map. For the same reason the document should be empty on
    // entry.
    XMLElement* root = document.NewElement("Map");
    document.InsertEndChild(root);
    root->InsertEndChild(NewMapMetaElement(document, map.Creator));
    // The element is written in any case, so a map read without world settings has them once it is
    // saved and read again.
    const MapWorldSettings settings = map.worldSettings.value_or(MapWorldSettings{});
    root->InsertEndChild(
        NewWorldSettingsElement(document, settings, settings.clock.value_or(MapClock{})));
    // Set has to be checked here, since NewSpawnpointElement turns it on in its copy whatever the
    // record says.
    if (map.spawnpoint && map.spawnpoint->Set)
        root->InsertEndChild(NewSpawnpointElement(document, *map.spawnpoint));
    // The kinds follow another order than the reader's, which is harmless as it looks them up by
    // name; within a kind, the list's order is kept.
    for (const MapObject& o : map.objects)
        root->InsertEndChild(NewObjectElement(document, o));
    for (const MapPickup& p : map.pickups)
        root->InsertEndChild(NewPickupElement(document, p));
    for (const MapLight& l : map.lights)
        root->InsertEndChild(NewLightElement(document, l));
    for (const MapEffect& f : map.effects)
        root->InsertEndChild(NewEffectElement(document, f));
    for (const MapVehicle& v : map.vehicles)
        root->InsertEndChild(NewVehicleElement(document, v));
    for (const MapPed& p : map.peds)
        root->InsertEndChild(NewPedElement(document, p));
    for (const MapDeletedObject& d : map.deletedObjects)
        root->InsertEndChild(NewDeletedObjectElement(document, d));
}
