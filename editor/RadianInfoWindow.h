#pragma once
// What the radial quick menu's "Info" shows about the entity it was opened
// over: its model hash. Takes the keyboard until its "OK" hold completes.
#include "host/Vector3.h"
#include "ui/Widget.h"

#include <string>

namespace EditorUI {

class RadianInfoWindow : public Widget {
public:
    // Reads the entity's model now; an entity that no longer exists shows
    // no value.
    RadianInfoWindow(std::string title, Handle entity);

    bool WantsFocus() const override { return true; }
    int GetKind() const override { return WidgetPlain; }
    void Draw() override;
    void Update() override;

    const std::string& title() const { return title_; }
    Handle entity() const { return entity_; }

private:
    std::string title_;
    Handle entity_ = 0;
    // The model hash as signed decimal, empty when there is none.
    std::string hash_;
};

} // namespace EditorUI
