#pragma once
// The editor's mode and placing kind, with the numbers the rest of the
// system (and its stored state) use.
#include <cstdint>

enum EditorMode : std::int32_t {
    ModeNeverOpened = 0, // after construction
    ModeClosed = 1,      // after Editor::Close
    ModeIdle = 2,        // nothing selected; the crosshair selects
    ModePlacing = 3,     // a preview follows the crosshair; PlacingKind says what
    ModeObject = 4,      // object selected (placed or a world object)
    ModeLight = 5,       // light selected
    ModeEffect = 6,      // effect selected
    ModePed = 7,         // ped selected
    ModeVehicle = 8,     // vehicle selected
    ModePickup = 9,      // pickup selected
};

// Closed in modes 0 and 1, open in modes 2 to 9.
constexpr bool IsEditorOpen(EditorMode mode) {
    return mode >= ModeIdle && mode <= ModePickup;
}

enum PlacingKind : std::int32_t {
    PlacingObject = 0,
    PlacingPickup = 1,
    PlacingPed = 2, // a ped, an animal or a copied ped
    PlacingEffect = 3,
    PlacingLight = 4,
    // 5 is not used
    PlacingVehicle = 6,
};
