#pragma once
// The map name field of "Save Map": typed into by key messages (at most one
// character per kCharacterGapMs), closed by Escape, answered with the "Save"
// and "Cancel" hold prompts.
#include "ui/MenuItemKind.h"
#include "ui/TextField.h"
#include "ui/Widget.h"

#include <cstdint>
#include <functional>
#include <string>

namespace EditorUI {

class SaveMapInputfield : public Widget {
public:
    static constexpr std::size_t kMaxLength = 25;
    static constexpr std::size_t kMinLength = 4;
    static constexpr std::uint32_t kCharacterGapMs = 50;
    static constexpr const char* kTooShort = "Name needs to be atleast 4 charachter long";

    // `name` is the current map's file name without folder and extension.
    explicit SaveMapInputfield(std::string name);

    bool WantsFocus() const override { return true; }
    int GetKind() const override { return WidgetSaveMapInput; }
    void Draw() override;
    void Update() override;
    bool TextKey(std::uint32_t key, bool isUp, std::uint32_t tick) override;

    // White, or red after a refused save.
    Rgba boxColour{255, 255, 255, 255};
    std::string name;
    // Shown under the box when not empty.
    std::string message;
    // Writes the map under the accepted name; set by whoever opens the field
    // (the map files sit above the windows). Called after the field closed.
    std::function<void(const std::string& name)> save;

private:
    void OnSave();
    void OnCancel();

    // The gap counts from the field's opening until the first character.
    TextField field_;
};

} // namespace EditorUI
