#pragma once
// The pickup and effect catalogues the menus list, read from
// Kestrin/Objects/Pickups.xml and Kestrin/Objects/effects.xml each time they
// are needed. Every reading empties its list first, so no entry is kept
// across a reading: copy what you show.
#include "formats/CatalogueDocuments.h"

#include <vector>

extern std::vector<PickupCatalogueEntry> PickupCatalogue;
extern std::vector<EffectCatalogueEntry> EffectCatalogue;

// Refill the lists. A missing or broken file leaves the list empty and is
// reported in the log (and for Pickups.xml in an error window).
void LoadPickupCatalogue();
void LoadEffectCatalogue();
