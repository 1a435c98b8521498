#pragma once
// What the terminal view tells of the editor: its mode, what is placed or
// selected, the map and how many entities of each kind it holds. Read
// between frames, while the script waits. The records say where an entity
// was placed or last accepted; the view asks the game where it is now
// (app/TerminalView.h).
#include "sim/Vec3.h"

#include <cstdint>
#include <string>
#include <vector>

struct PlacedMark {
    char symbol = '?';  // o object, p ped, v vehicle, k pickup, l light, e effect, S spawn
    sim::Vec3 position; // the record's
    // What the game shows it with (0: nothing, a light or the spawn point):
    // the entity, or an effect's looped particle effect.
    std::int32_t handle = 0;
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
    // The light or effect placed or selected ('?': none), for its position.
    PlacedMark subjectMark;
    std::string mapName; // "(none)" for none
    // The player's spawn point, once a map or "Set Player Spawn" has set it.
    bool spawnSet = false;
    sim::Vec3 spawn;
    int objects = 0, peds = 0, vehicles = 0, pickups = 0, lights = 0, effects = 0;
    std::int32_t preview = 0; // the entity the crosshair's probe skips (0: none)
    std::vector<PlacedMark> marks;
};

EditorStatus ReadEditorStatus();
// The same into `status`, whose lists keep their room from the last frame.
void ReadEditorStatus(EditorStatus& status);
