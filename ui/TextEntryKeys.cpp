#include "ui/TextEntryKeys.h"

#include "ui/WidgetList.h"

namespace EditorUI {

bool HandleTextWindowKey(std::uint32_t key, bool isUp, std::uint32_t tick) {
    bool usedUp = false;
    WidgetList::Get().Walk([&](Widget& widget) {
        usedUp = widget.TextKey(key, isUp, tick);
        return !usedUp;
    });
    return usedUp;
}

} // namespace EditorUI
