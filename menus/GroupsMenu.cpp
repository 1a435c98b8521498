#include "menus/GroupsMenu.h"

#include "menus/BoundedStep.h"
#include "menus/MenuBuild.h"

#include "catalogues/RelationshipNames.h"
#include "editor_state/Editor.h"

namespace {

constexpr std::int32_t kLowestLevel = 0;

std::int32_t HighestLevel() {
    return static_cast<std::int32_t>(RelationshipNames.size()) - 1;
}

std::int32_t& Level(std::size_t slot) {
    return Editor::Get().worldSettings->relations[slot];
}

} // namespace

EditorUI::Menu* BuildGroupsMenu(EditorUI::MenuManager& manager) {
    EditorUI::Menu* menu = menubuild::ListMenu(manager, "Groups");
    menu->AddItem(std::make_unique<Set_Player_Group1_Relation>("Player - group 1 relation"));
    menu->AddItem(std::make_unique<Set_Player_Group2_Relation>("Player - group 2 relation"));
    menu->AddItem(std::make_unique<Set_Player_Group3_Relation>("Player - group 3 relation"));
    menu->AddItem(std::make_unique<Set_Player_Group4_Relation>("Player - group 4 relation"));
    menu->AddItem(std::make_unique<Set_Group_1_And_2_Relation>("group 1 - 2 relation"));
    menu->AddItem(std::make_unique<Set_Group_1_And_3_Relation>("group 1 - 3 relation"));
    menu->AddItem(std::make_unique<Set_Group_1_And_4_Relation>("group 1 - 4 relation"));
    menu->AddItem(std::make_unique<Set_Group_2_And_3_Relation>("group 2 - 3 relation"));
    menu->AddItem(std::make_unique<Set_Group_2_And_4_Relation>("group 2 - 4 relation"));
    menu->AddItem(std::make_unique<Set_Group_3_And_4_Relation>("group 3 - 4 relation"));
    menu->Add(std::make_unique<FightHatedOnExit>("Combat hated targets on exit"))->value =
        Editor::Get().worldSettings->fightHatedOnExit;
    return menu;
}

RelationEntry::RelationEntry(std::string caption, std::size_t slot)
    : MenuItemSwitchableString(std::move(caption)), slot_(slot) {
    Refresh();
}

void RelationEntry::Right() {
    std::int32_t& level = Level(slot_);
    if (auto next = menustep::Up(level, kLowestLevel, HighestLevel()))
        level = *next;
    Refresh();
}

void RelationEntry::Left() {
    std::int32_t& level = Level(slot_);
    if (auto next = menustep::Down(level, kLowestLevel, HighestLevel()))
        level = *next;
    Refresh();
}

void RelationEntry::Refresh() {
    value = std::string(RelationshipNameForLevel(Level(slot_)));
}

void FightHatedOnExit::Activate() {
    bool& fight = Editor::Get().worldSettings->fightHatedOnExit;
    fight = !fight;
    value = fight;
}

void FightHatedOnExit::Refresh() {
    value = Editor::Get().worldSettings->fightHatedOnExit;
}
