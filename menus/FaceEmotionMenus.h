#pragma once
// "Face Features" and "Emotions", built with "Edit Ped" from the live ped:
// what they change lives in the game, not in the ped's record.
#include "ui/Menu.h"
#include "ui/MenuManager.h"
#include "ui/MenuValueItems.h"

#include <string>

// One face feature, found again by its caption: Right and Left step the
// game's current value by 0.1, Return sets it to 0.
class SetFaceFeature : public EditorUI::MenuItemSwitchablefloat {
public:
    using MenuItemSwitchablefloat::MenuItemSwitchablefloat;
    void Right() override;
    void Left() override;
    void Activate() override;

private:
    void Step(float by);
};

// One emotional state, named by the caption; Return gives it to the ped or
// takes it away, as the game says the ped has it at that moment.
class SetEmotionalState : public EditorUI::MenuItemSwitchable {
public:
    explicit SetEmotionalState(std::string name);
    void Activate() override;
};

// Both register their menu as part of `partOf` (see BuildPedOutfitMenu).
EditorUI::Menu* BuildFaceFeaturesMenu(EditorUI::MenuManager& manager,
                                      const EditorUI::Menu* partOf = nullptr);
EditorUI::Menu* BuildEmotionsMenu(EditorUI::MenuManager& manager,
                                  const EditorUI::Menu* partOf = nullptr);
