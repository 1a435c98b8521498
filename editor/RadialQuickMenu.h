#pragma once
// The four-way wheel the look-behind control opens over an entity: the
// right stick picks "Delete" (up), "Info" (right), "Go back" (down) or
// "Move" (left); letting go of look-behind closes it.
#include "host/Vector3.h"
#include "ui/Widget.h"

namespace EditorUI {

enum RadialChoice : int {
    RadialNone = -1,
    RadialDelete = 0,
    RadialInfo = 1,
    RadialGoBack = 2,
    RadialMove = 3,
};

class RadialQuickMenu : public Widget {
public:
    // The entity the wheel was opened over; its choice acts on it.
    explicit RadialQuickMenu(Handle target = 0) : target(target) {}

    int GetKind() const override { return WidgetPlain; }
    void Draw() override;
    // Follows the look controls: up or down, then left or right (which win).
    void Update() override;
    // Leaves the window list (destroyed after any walk over it).
    void Close() override;

    std::int32_t selection = RadialNone;
    Handle target = 0;
};

// What a closed wheel chose, and for which entity.
struct RadialResult {
    std::int32_t selection = RadialNone;
    Handle target = 0;
};

} // namespace EditorUI

// Whether a RadialQuickMenu is in the window list.
bool RadialQuickMenuOpen();

// The radial step of the idle editor (mode 2), run every such frame whether
// or not the crosshair is over something; `entity` is the usable entity
// under the crosshair, or 0. Look-behind just pressed over an entity opens a
// wheel (InputState::OpenRadialMenu). Once look-behind is up, every wheel
// closes and the radial menu is closed, wherever the crosshair points: "Info" opens a
// RadianInfoWindow for the wheel's entity; "Go back" and "Move" do nothing.
// A radial menu left open without a wheel on screen is closed. Returns the last
// closed wheel's choice, so that the caller can run its "Delete".
EditorUI::RadialResult UpdateRadialQuickMenu(Handle entity);
