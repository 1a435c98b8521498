#include "files/Catalogues.h"

#include "files/DeliverReport.h"
#include "formats/DocumentFile.h"

std::vector<PickupCatalogueEntry> PickupCatalogue;
std::vector<EffectCatalogueEntry> EffectCatalogue;

void LoadPickupCatalogue() {
    PickupCatalogue.clear();
    tinyxml2::XMLDocument document;
    tinyxml2::XMLError parsed = LoadDocumentFile(document, "Kestrin/Objects/Pickups.xml");
    PickupCatalogueReading reading = ReadPickupDocument(parsed, document);
    PickupCatalogue = std::move(reading.entries);
    DeliverReport(reading.report);
}

void LoadEffectCatalogue() {
    EffectCatalogue.clear();
    tinyxml2::XMLDocument document;
    tinyxml2::XMLError parsed = LoadDocumentFile(document, "Kestrin/Objects/effects.xml");
    EffectCatalogueReading reading = ReadEffectDocument(parsed, document);
    EffectCatalogue = std::move(reading.entries);
    DeliverReport(reading.report);
}
