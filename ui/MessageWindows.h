#pragma once
// Small windows that carry a message: the Num Lock toast, the "Map Saved"
// card that fades out, and the question whether to unload the map.
#include "ui/Widget.h"

#include <cstdint>
#include <functional>
#include <string>

namespace EditorUI {

// The toast that asks for Num Lock; the main loop closes it.
class InfoWindow : public Widget {
public:
    int GetKind() const override { return WidgetInfo; }
    void Draw() override;
    // Leaves the window list (and is destroyed).
    void Close() override;
};

// A card that stays for 2.5 s, then fades by 2 alpha per frame and removes
// itself once the alpha is below 1.
class CardNote : public Widget {
public:
    static constexpr std::uint32_t kShowMs = 2500;

    CardNote(std::string title, std::string detail);

    int GetKind() const override { return WidgetCardNote; }
    void Draw() override;
    void Update() override;

    std::string title;
    std::string detail;
    std::int32_t alpha = 255;
    // When the card appeared; it stays opaque for kShowMs.
    std::uint32_t shownTick;
};

// "Unload map": answered with the "Yes" and "No" hold prompts. Its opener
// gives it the keyboard (InputState::FocusWindow).
class UnloadMapCheck : public Widget {
public:
    int GetKind() const override { return WidgetPlain; }
    void Draw() override;
    void Update() override;

    // Unloads the map on "Yes" and tells whether it did; set by whoever
    // opens the window (the map actions sit above the windows). Called after
    // the window has left the list; the current map name is emptied when it
    // returns true (or when none is set).
    std::function<bool()> unload;
};

} // namespace EditorUI
