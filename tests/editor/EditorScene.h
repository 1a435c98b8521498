#pragma once
// The simulated game with the editor's main loop and a stand-in main menu
// ("Kestrin", registered as the loop's main menu), driven as a player
// would: F5, controls, prompt holds and keys. Models load at once.
#include "tests/ui/UiScene.h"

#include "sim/Joaat.h"

#include <string>

namespace edtest {

inline constexpr const char* kChair = "p_chair05x";
inline constexpr const char* kBarrel = "p_barrel01x";
inline constexpr const char* kPedModel = "a_m_m_valtownfolk_01";
inline constexpr const char* kWagon = "wagon02x";

class EditorScene : public uitest::UiScene {
public:
    EditorScene();

    // F5 down and up and the frames that see it.
    void TapF5() { Tap(platform::kVkF5); }
    // Opens the editor with F5 and points the camera from `from` with the
    // pitch and yaw given (degrees).
    void OpenAndAim(sim::Vec3 from, float pitch, float yaw = 0.0f);
    void Aim(sim::Vec3 from, float pitch, float yaw = 0.0f);
    // Holds the control for `ms` (then releases it and runs one frame).
    void Hold(const char* control, std::uint32_t ms) { host.HoldControl(control, ms); }
    // A game object of the model at the point (not placed by the map).
    std::int32_t WorldObject(const char* model, sim::Vec3 at);
    const sim::Entity* Entity(std::int32_t handle) { return host.world().Find(handle); }
    std::size_t ShownPrompts(const std::string& id) const;
    // Pushes a menu where the main loop opens a selection's property menu
    // (the property menus come with the editor's menus); accept and delete
    // pop it again.
    void StandInPropertyMenu(const std::string& title) { manager.OpenMenu(ListMenu(title, 3)); }
    std::size_t PromptsWithId(const std::string& id) const;
};

// Opens the wheel over what is under the crosshair and turns it to "Delete";
// `meanwhile` runs with the wheel up, then look-behind is let go.
template <class Meanwhile> void DeleteWithTheWheel(EditorScene& scene, Meanwhile meanwhile) {
    scene.Frames(1);
    scene.host.PressControl("INPUT_LOOK_BEHIND");
    scene.Frames(1);
    scene.host.controls().SetAxis(sim::Joaat("INPUT_LOOK_UD"), -1.0f);
    scene.Frames(2);
    scene.host.controls().SetAxis(sim::Joaat("INPUT_LOOK_UD"), 0.0f);
    meanwhile();
    scene.Frames(1);
    scene.host.ReleaseControl("INPUT_LOOK_BEHIND");
    scene.Frames(2);
}

inline void DeleteWithTheWheel(EditorScene& scene) {
    DeleteWithTheWheel(scene, [] {});
}

} // namespace edtest
