// Any bytes as Pickups.xml and as effects.xml: the readers never crash, an
// accepted pickup has both hashes, and a refused file gives no entries.
#include "formats/CatalogueDocuments.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLError parsed = document.Parse(reinterpret_cast<const char*>(data), size);

    PickupCatalogueReading pickups = ReadPickupDocument(parsed, document);
    for (const PickupCatalogueEntry& entry : pickups.entries)
        if (entry.PickupHash == 0 || entry.ModelHash == 0)
            std::abort();
    if (!pickups.report.windows.empty() && !pickups.entries.empty())
        std::abort();

    EffectCatalogueReading effects = ReadEffectDocument(parsed, document);
    if (!effects.report.windows.empty() ||
        (!effects.report.lines.empty() && !effects.entries.empty()))
        std::abort();
    return 0;
}
