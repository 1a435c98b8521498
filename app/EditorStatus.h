#pragma once
// What the terminal view tells of the editor: its mode, what is placed or
// selected, the map and how many entities of each kind it holds. Read
// between frames, while the script waits.
#include "sim/Vec3.h"

#include <cstdint>
#include <string>
#include <vector>

struct PlacedMark {
    char symbol = '?'; // o object, p ped, v vehicle, k pickup, l light, e effect
    sim::Vec3 position;
};

struct EditorStatus {
    bool open = false;
    std::string mode;  // "closed", "idle", "placing object", "ped selected", ...
    std::string focus; // "typing", "busy", ... (what holds the keys), or empty
    // A text field has the keys: the search, a ped's scenario, the map name.
    bool typing = false;
    // The editor waits for Enter's release before its rows act again.
    bool busy = false;
    std::string subject; // what is placed or selected, e.g. "preview handle 257"
    // The entity placed or selected, when it is one (0: none, a light, an effect).
    std::int32_t subjectEntity = 0;
    std::string mapName; // "(none)" for none
    // The player's spawn point, once a map or "Set Player Spawn" has set it.
    bool spawnSet = false;
    sim::Vec3 spawn;
    int objects = 0, peds = 0, vehicles = 0, pickups = 0, lights = 0, effects = 0;
    std::int32_t preview = 0; // the entity the crosshair's probe skips (0: none)
    std::vector<PlacedMark> marks;
};

EditorStatus ReadEditorStatus();
