// Any bytes as Kestrin/settings.xml: the reader never crashes, and what it
// takes over is a finite, non-zero value or the default for each field.
#include "formats/SafeSave.h"
#include "formats/SettingsDocument.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLError parsed = document.Parse(reinterpret_cast<const char*>(data), size);
    SettingsReading reading = ReadSettingsDocument(parsed, document);
    if (reading.report.windows.size() > 1)
        std::abort();
    if (!reading.values)
        return 0;
    const EditorSettings& v = *reading.values;
    for (float f : {v.cameraSpeed, v.cameraFov, v.fineTuningSpeed})
        if (!std::isfinite(f) || f == 0)
            std::abort();
    if (v.menuKey == 0)
        std::abort();
    // What was read is written and read again without complaint.
    tinyxml2::XMLDocument written;
    BuildSettingsDocument(written, v);
    std::string text = PrintDocument(written);
    tinyxml2::XMLDocument again;
    SettingsReading back = ReadSettingsDocument(again.Parse(text.data(), text.size()), again);
    if (!back.values || !back.report.lines.empty() || !back.report.windows.empty() ||
        back.values->menuKey != v.menuKey)
        std::abort();
    return 0;
}
