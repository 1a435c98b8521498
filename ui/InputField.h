#pragma once
// The catalogue search field. Key messages type into it, change the search
// type (Left, Right), ask for the search (Return) and close it (Escape); the
// main loop runs the search it asks for.
#include "ui/MenuItemKind.h"
#include "ui/TextField.h"
#include "ui/Widget.h"

#include <string>

namespace EditorUI {

class InputField : public Widget {
public:
    static constexpr std::size_t kMaxLength = 25;

    int GetKind() const override { return WidgetPlain; }
    void Draw() override;
    bool TextKey(std::uint32_t key, bool isUp, std::uint32_t tick) override;

    // Text box colour: white, or pink after a search without results.
    Rgba colour{255, 255, 255, 255};
    std::string text;

private:
    TextField field_{{.maxLength = kMaxLength}};
};

} // namespace EditorUI
