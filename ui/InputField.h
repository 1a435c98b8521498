#pragma once
// The catalogue search field. The keyboard handler types into it and closes
// it; the main loop runs the search it asks for.
#include "ui/MenuItemKind.h"
#include "ui/Widget.h"

#include <string>

namespace EditorUI {

class InputField : public Widget {
public:
    static constexpr std::size_t kMaxLength = 25;

    int GetKind() const override { return WidgetPlain; }
    void Draw() override;

    // Text box colour: white, or pink after a search without results.
    Rgba colour{255, 255, 255, 255};
    std::string text;
};

// The scenario name field, with the completion the main loop computes.
class AutoCompleteField : public Widget {
public:
    static constexpr std::size_t kMaxLength = 55;

    int GetKind() const override { return WidgetAutoComplete; }
    void Draw() override;

    std::string typed;
    // Begins with the typed text; empty when no scenario completes it.
    std::string suggestion;
};

} // namespace EditorUI
