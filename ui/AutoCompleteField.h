#pragma once
// The scenario name field of "Edit Ped", with the completion the main loop
// computes from the typed text. Key messages type into it, confirm the
// completion with Return (already on the key-down) and close it (Escape).
#include "ui/TextField.h"
#include "ui/Widget.h"

#include <string>

namespace EditorUI {

class AutoCompleteField : public Widget {
public:
    static constexpr std::size_t kMaxLength = 55;

    int GetKind() const override { return WidgetAutoComplete; }
    void Draw() override;
    bool TextKey(std::uint32_t key, bool isUp, std::uint32_t tick) override;

    std::string typed;
    // Begins with the typed text; empty when no scenario completes it.
    std::string suggestion;

private:
    TextField field_{{.maxLength = kMaxLength, .enterOn = EnterOn::PressOrRelease}};
};

} // namespace EditorUI
