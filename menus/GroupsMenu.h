#pragma once
// "Groups": how the player and the four ped groups regard each other, from
// "None" to "Hate", and whether peds fight whom they hate when the editor
// closes. The entries edit the map's world settings only; the levels reach
// the game when the editor closes.
#include "ui/Menu.h"
#include "ui/MenuManager.h"
#include "ui/MenuValueItems.h"

#include <cstddef>
#include <string>

// Built once with the static tree.
EditorUI::Menu* BuildGroupsMenu(EditorUI::MenuManager& manager);

// The relation level kept at `slot` of the world settings' 21 levels,
// shown by its name. Right and Left step it within 0 to 6; a level a map
// brought from outside the table steps to the table's nearer end.
class RelationEntry : public EditorUI::MenuItemSwitchableString {
public:
    RelationEntry(std::string caption, std::size_t slot);
    void Right() override;
    void Left() override;
    void Refresh() override;

private:
    std::size_t slot_;
};

// The slots of the ten levels the menu edits: player and groups 1 to 4,
// then each pair of groups 1 to 4.
namespace relation_slot {
inline constexpr std::size_t kPlayerGroup1 = 0;
inline constexpr std::size_t kPlayerGroup2 = 1;
inline constexpr std::size_t kPlayerGroup3 = 2;
inline constexpr std::size_t kPlayerGroup4 = 3;
inline constexpr std::size_t kGroup1And2 = 6;
inline constexpr std::size_t kGroup1And3 = 7;
inline constexpr std::size_t kGroup1And4 = 8;
inline constexpr std::size_t kGroup2And3 = 11;
inline constexpr std::size_t kGroup2And4 = 12;
inline constexpr std::size_t kGroup3And4 = 15;
} // namespace relation_slot

template <std::size_t Slot> class RelationOf : public RelationEntry {
public:
    explicit RelationOf(std::string caption) : RelationEntry(std::move(caption), Slot) {}
};

using Set_Player_Group1_Relation = RelationOf<relation_slot::kPlayerGroup1>;
using Set_Player_Group2_Relation = RelationOf<relation_slot::kPlayerGroup2>;
using Set_Player_Group3_Relation = RelationOf<relation_slot::kPlayerGroup3>;
using Set_Player_Group4_Relation = RelationOf<relation_slot::kPlayerGroup4>;
using Set_Group_1_And_2_Relation = RelationOf<relation_slot::kGroup1And2>;
using Set_Group_1_And_3_Relation = RelationOf<relation_slot::kGroup1And3>;
using Set_Group_1_And_4_Relation = RelationOf<relation_slot::kGroup1And4>;
using Set_Group_2_And_3_Relation = RelationOf<relation_slot::kGroup2And3>;
using Set_Group_2_And_4_Relation = RelationOf<relation_slot::kGroup2And4>;
using Set_Group_3_And_4_Relation = RelationOf<relation_slot::kGroup3And4>;

// "Combat hated targets on exit": flips the world settings' flag.
class FightHatedOnExit : public EditorUI::MenuItemSwitchable {
public:
    using MenuItemSwitchable::MenuItemSwitchable;
    void Activate() override;
    void Refresh() override;
};
