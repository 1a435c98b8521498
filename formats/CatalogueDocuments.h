#pragma once
// The two catalogue files players may extend, read from their documents:
//
//   Kestrin/Objects/Pickups.xml   <List> <PickupObject PickupHash="-1" ModelHash="2"
//                                          DisplayName="..."/> ... </List>
//   Kestrin/Objects/effects.xml   <any-name> <Effect DisplayName="..." asset="..."
//                                          effect="..."/> ... </any-name>
//
// The readers collect the entries in file order with the log lines and
// error windows the files call for; LoadPickupCatalogue and
// LoadEffectCatalogue (files/Catalogues.h) fill the process-wide lists.
#include "formats/ReadReport.h"

#include <cstdint>
#include <string>
#include <tinyxml2.h>
#include <vector>

struct PickupCatalogueEntry {
    std::string DisplayName;
    std::int32_t PickupHash = 0;
    std::int32_t ModelHash = 0;

    bool operator==(const PickupCatalogueEntry&) const = default;
};

struct EffectCatalogueEntry {
    std::string DisplayName;
    std::string asset;
    std::string effect;

    bool operator==(const EffectCatalogueEntry&) const = default;
};

struct PickupCatalogueReading {
    std::vector<PickupCatalogueEntry> entries;
    ReadReport report;
};

struct EffectCatalogueReading {
    std::vector<EffectCatalogueEntry> entries;
    ReadReport report;
};

// `parsed` is what LoadFile or Parse returned for `document`.
PickupCatalogueReading ReadPickupDocument(tinyxml2::XMLError parsed,
                                          const tinyxml2::XMLDocument& document);
EffectCatalogueReading ReadEffectDocument(tinyxml2::XMLError parsed,
                                          const tinyxml2::XMLDocument& document);
