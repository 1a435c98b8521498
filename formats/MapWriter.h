#pragma once
// Writing map documents: one element per record, attributes in the order
// map files have always had them. Integers and hashes are printed "%d",
// floats "%.8g"; coordinates, rotations, offsets, ranges and intensities
// are first rounded to four decimals. Nothing depends on the locale.
#include "formats/MapData.h"

#include <tinyxml2.h>

// Each makes a new element of the document; the caller appends it.
tinyxml2::XMLElement* NewMapMetaElement(tinyxml2::XMLDocument& document,
                                        const std::string& creator);
tinyxml2::XMLElement* NewWorldSettingsElement(tinyxml2::XMLDocument& document,
                                              const MapWorldSettings& settings,
                                              const MapClock& clock);
tinyxml2::XMLElement* NewSpawnpointElement(tinyxml2::XMLDocument& document,
                                           const MapSpawnpoint& spawn);
tinyxml2::XMLElement* NewObjectElement(tinyxml2::XMLDocument& document, const MapObject& object);
tinyxml2::XMLElement* NewPickupElement(tinyxml2::XMLDocument& document, const MapPickup& pickup);
tinyxml2::XMLElement* NewLightElement(tinyxml2::XMLDocument& document, const MapLight& light);
tinyxml2::XMLElement* NewEffectElement(tinyxml2::XMLDocument& document, const MapEffect& effect);
tinyxml2::XMLElement* NewVehicleElement(tinyxml2::XMLDocument& document, const MapVehicle& vehicle);
tinyxml2::XMLElement* NewPedElement(tinyxml2::XMLDocument& document, const MapPed& ped);
tinyxml2::XMLElement* NewDeletedObjectElement(tinyxml2::XMLDocument& document,
                                              const MapDeletedObject& deleted);

// The whole document of a map: the root Map with MapMeta, WorldSettings
// (the record's clock, or 0:00:00 without one), the Spawnpoint when there
// is one, then every list in order. A map without world settings is written
// with the defaults.
void BuildMapDocument(tinyxml2::XMLDocument& document, const MapData& map);
