#pragma once
// The simulated game with the editor's whole static menu tree built into the
// scene's menu manager, as the main loop builds it at start, and the keys to
// walk it.
#include "tests/ui/UiScene.h"

#include <string>
#include <vector>

namespace menutest {

class MenuScene : public uitest::UiScene {
public:
    // Writes Pickups.xml and effects.xml with these display names (see
    // WriteCatalogues), then builds the static tree, which reads them.
    explicit MenuScene(const std::vector<std::string>& pickups = DefaultPickups(),
                       const std::vector<std::string>& effects = DefaultEffects());

    static std::vector<std::string> DefaultPickups() {
        return {"Gold Bar", "Money Bag", "Gold Watch"};
    }
    static std::vector<std::string> DefaultEffects() { return {"Fire", "Smoke", "Fire", "Sparks"}; }

    // F5: the editor idle with the main menu on top.
    void OpenEditor();
    // Moves the highlight to the row with that caption by Page Down and Down,
    // then presses Return. Fails the test when the top menu has no such row.
    void Choose(const std::string& caption);
    // Moves the highlight to that row without choosing it.
    void Highlight(const std::string& caption);
    // Types letters, digits and "_" (space) into the open text field.
    void Type(const std::string& text);

    std::string TopTitle() const;
    int TopRows() const;
};

// Pickups.xml and effects.xml with these display names (pickup and model
// hashes 1000 + row and 2000 + row; assets "asset_<row>", effects
// "effect_<row>").
void WriteCatalogues(sim::Host& host, const std::vector<std::string>& pickups,
                     const std::vector<std::string>& effects);

} // namespace menutest
