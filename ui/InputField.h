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

} // namespace EditorUI
