#pragma once
// The scenario name field of "Edit Ped", with the completion the main loop
// computes from the typed text. The keyboard handler types into it, confirms
// it with Return and closes it.
#include "ui/Widget.h"

#include <string>

namespace EditorUI {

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
