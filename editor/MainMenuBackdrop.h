#pragma once
// The backdrop behind the editor's menus, with the current map's name and
// the version line. Editor::Open puts one in the window list.
#include "ui/Widget.h"

#include <string>
#include <string_view>

namespace EditorUI {

class MainMenu : public Widget {
public:
    int GetKind() const override { return WidgetPlain; }
    void Draw() override;
};

// "Current Map: " and the map name's last path part (after the last "/" or
// "\"), or "None" when that part is empty.
std::string CurrentMapLine(std::string_view mapName);

inline constexpr const char* kVersionLine = "Beta v 0.1.6.1";

} // namespace EditorUI
