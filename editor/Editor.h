#pragma once
// The editor's shared state: the mode, the selection, the settings values and
// the flags through which the main loop, the keyboard handler, the windows
// and the menus talk to each other. One instance per process, reached
// through Editor::Get.
#include "editor/WorldSettings.h"
#include "host/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>

// 0 never opened, 1 closed, 2 idle, 3 placing, 4 object, 5 light, 6 effect,
// 7 ped, 8 vehicle, 9 pickup selected.
using EditorMode = std::int32_t;
// 0 object, 1 pickup, 2 ped or animal, 3 effect, 4 light, 6 vehicle.
using PlacingKind = std::int32_t;

struct PropertyMenuFlags {
    bool object = false;
    bool light = false;
    bool effect = false;
    bool pickup = false;
    bool ped = false;
    bool vehicle = false;
};

class Editor {
public:
    static Editor& Get();

    bool IsClosed() const { return mode == 0 || mode == 1; }

    std::string searchTitles[5] = {"Search Objects", "Search Peds", "Search Vehicles",
                                   "Search Effects", "Search Pickups"};
    std::unique_ptr<WorldSettings> worldSettings = std::make_unique<WorldSettings>();
    std::string currentMapName;
    Handle cameraHandle = 0;
    EditorMode mode = 0;
    PlacingKind placingKind = 0;
    bool spawnSet = false;
    bool popOneRequest = false;
    bool popTwoRequest = false;
    bool textEntry = false;
    bool busy = false;
    bool searchRequest = false;
    bool showHash = false;
    bool showCameraPosition = false;
    bool showScenarioPoints = false;
    bool clearPedPool = false;
    bool focus = false;
    bool mapSaved = false;
    bool numLockWarning = false;
    bool radialMenu = false;
    std::uint32_t upkeepTick = 0;
    std::int32_t menuKey = 0;
    std::int32_t searchType = 0;
    float fineTuningSpeed = 1.0f;
    float cameraSpeed = 1.0f;
    float cameraFov = 50.0f;
    Handle objectPreview = 0;
    Handle pickupPreview = 0;
    Handle selectedPed = 0;
    Handle selectedVehicle = 0;
    Handle selectedObject = 0;
    Vector3 returnPosition;
    PropertyMenuFlags propertyMenuOpen;

private:
    Editor();
};
