#pragma once
// The editor's menus with models that load at once, and a placed ped
// selected with its "Edit Ped" open, as the main loop opens it.
#include "tests/menus/MenuScene.h"

#include "entities/pPed.h"
#include "sim/Joaat.h"

#include <string>

namespace menutest {

inline constexpr const char* kPedModel = "a_m_m_valtownfolk_01";
inline constexpr const char* kAnimalModel = "a_c_deer_01";

class PedMenuScene : public MenuScene {
public:
    PedMenuScene();

    // Opens the editor when it is closed, places a ped of the model (an
    // animal when `human` is false) and runs the frames in which the main
    // loop opens its "Edit Ped". Returns the ped's handle.
    Handle PlacePed(const char* model = kPedModel, bool human = true);
    // Holds "Accept settings": the selected ped is accepted, back to idle.
    void Accept();

    // The placed record of the handle; fails the test when there is none.
    pPed& Record(Handle ped);
    sim::Entity& Game(Handle ped);
    sim::PedLooks& Looks(Handle ped) { return Game(ped).looks; }
    // The top menu's row with the caption, or nullptr.
    EditorUI::MenuItemBase* Row(const std::string& caption) const;
    // Highlights the row and presses the key `times` times.
    void PressOn(const std::string& caption, int vk, int times = 1);
    // What the screen shows for the top menu's row (highlighted first, so
    // that its page is on screen): its value, or "on" / "off" for a check box.
    std::string Shown(const std::string& caption);
    // Game prompts of the id that are visible and enabled.
    std::size_t ShownPrompts(const std::string& id) const;
    std::vector<std::string> Captions() const;
};

} // namespace menutest
