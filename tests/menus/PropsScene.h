#pragma once
// The simulated game with the editor open on its main menu and one entity of
// each kind the property menus edit, made as the map would hold it and then
// selected as the editor selects it; the main loop opens its property menu.
#include "tests/menus/MenuScene.h"

#include "sim/Joaat.h"

#include <cstdint>
#include <string>

namespace menutest {

enum class Kind { Object, WorldObject, Pickup, Effect, Light, Vehicle };

inline constexpr const char* kChairModel = "p_chair05x";
inline constexpr const char* kWagonModel = "wagon02x";
inline constexpr const char* kPickupModel = "p_apple01x";
inline constexpr sim::Vec3 kObjectAt{10.0f, 20.0f, 5.0f};
inline constexpr sim::Vec3 kPickupAt{3.0f, 4.0f, 1.0f};
inline constexpr sim::Vec3 kVehicleAt{30.0f, -6.0f, 0.5f};
inline constexpr sim::Vec3 kLightAt{-4.0f, 8.0f, 2.0f};
inline constexpr std::int32_t kLightId = 7;

class PropsScene : public MenuScene {
public:
    PropsScene();

    // The game entity and its record (a placed object, a world object, a
    // pickup of the editor's list, a placed vehicle), the placed effect or
    // the placed light with id kLightId; returns the handle (the light's id).
    std::int32_t Make(Kind kind);
    // Selects it as the editor does (mode and selection); the property menu
    // opens on the next pass.
    void Select(Kind kind, std::int32_t handle);
    // Make, select, and the frames until its property menu is on top.
    std::int32_t MakeAndOpen(Kind kind);

    sim::Entity* Entity(std::int32_t handle) { return host.world().Find(handle); }
    // Highlights the row (turning the page when needed) and returns the
    // value the top menu shows beside it: a number or text, "on"/"off" for a
    // check box, or "<no row>".
    std::string Shown(const std::string& caption);
    // Presses the key on the highlighted row `presses` times.
    void PressTimes(int key, int presses);
};

// The menu title of each kind's property menu.
const char* PropertyTitle(Kind kind);

} // namespace menutest
