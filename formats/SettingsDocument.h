#pragma once
// The editor settings file (Kestrin/settings.xml) as a document:
//
//   <Settings>
//       <Editor Cameraspeed="1" CameraFov="50" RotationSpeed="1" MenuKey="116"/>
//   </Settings>
//
// Reading takes every `Editor` child of the root in order; a value that is
// missing, 0 or not a (finite) number gets its default and a Note line, and
// one error window says so at the end. LoadSettings and SaveSettings
// (files/SettingsFile.h) do the file and the Editor around these.
#include "formats/ReadReport.h"

#include <cstdint>
#include <optional>
#include <tinyxml2.h>

// The camera's field of view stays where the game draws a usable picture:
// the settings menu steps within these bounds, and a value read from the file
// is brought into them (with a Warning line).
inline constexpr float kCameraFovMin = 10.0f;
inline constexpr float kCameraFovMax = 120.0f;

struct EditorSettings {
    float cameraSpeed = 1.0f;
    float cameraFov = 50.0f;
    float fineTuningSpeed = 1.0f; // "RotationSpeed"
    std::int32_t menuKey = 116;

    bool operator==(const EditorSettings&) const = default;
};

struct SettingsReading {
    // The values to take over; nothing when the file names no `Editor`
    // element (the editor then keeps what it has).
    std::optional<EditorSettings> values;
    ReadReport report;
};

// `parsed` is what LoadFile or Parse returned for `document`.
SettingsReading ReadSettingsDocument(tinyxml2::XMLError parsed,
                                     const tinyxml2::XMLDocument& document);

// Fills an empty document with the root and its `Editor` element. A field of
// view of 0 is written as 50.
void BuildSettingsDocument(tinyxml2::XMLDocument& document, const EditorSettings& values);
