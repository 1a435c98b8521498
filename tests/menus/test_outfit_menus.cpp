// The outfit menus: their rows, what an item row puts on the selected ped
// (every row of its name, in table order, with the row's flag), presets, and
// the outfit prompts while one of them is on top.
#include "tests/menus/PedMenuScene.h"

#include "catalogues/ClothingTables.h"
#include "catalogues/OutfitPresets.h"
#include "editor_state/Editor.h"
#include "host/PromptManager.h"

#include <gtest/gtest.h>

using menutest::PedMenuScene;
using uitest::kVkReturn;

namespace {

// The journal files calls under this number; an item row must make one such call for each table
// row of its name.
constexpr std::uint64_t kApplyItem = 0xD3A7B003ED343FD9;
// Counted the same way: expected once for every item row applied, and not at all for a preset.
constexpr std::uint64_t kRefreshOutfit = 0xCC8CA3E88256E58F;

// Needs the selected ped's own menu on top, where PlacePed leaves it. The title check keeps a
// wrong starting menu from going unnoticed.
void OpenOutfit(PedMenuScene& scene) {
    scene.Choose("Set Outfit");
    ASSERT_EQ(scene.TopTitle(), "Ped Outfit");
}

TEST(OutfitMenus, PedOutfitOpensEachMenuWithItsListedRows) {
    struct Row {
        const char* caption;
        const char* title;
        int rows;
    };
    // Listed in the order of the menu, because the captions are compared as one list. Caption and
    // title are kept apart since they can differ: "Coat" opens "Coats".
    const std::vector<Row> rows = {
        {"Presets", "Presets", 26},  {"Hats", "Hats", 331},   {"Gloves", "Gloves", 51},
        {"Hair", "Hair", 3},         {"Pants", "Pants", 147}, {"Boots", "Boots", 161},
        {"Coat", "Coats", 95},       {"Badges", "Badges", 2}, {"Masks", "Masks", 85},
        {"Shirt", "Shirts", 83},     {"Chaps", "Chaps", 29},  {"Vests", "Vests", 89},
        {"Gunbelts", "Gunbelts", 18}};
    PedMenuScene scene;
    scene.PlacePed();
    OpenOutfit(scene);
    std::vector<std::string> captions;
    for (const Row& row : rows)
        captions.push_back(row.caption);
    EXPECT_EQ(scene.Captions(), captions);
    for (const Row& row : rows) {
        scene.Choose(row.caption);
        EXPECT_EQ(scene.TopTitle(), row.title);
        EXPECT_EQ(scene.TopRows(), row.rows) << row.title;
        scene.Press(uitest::kVkNumpad0);
        // Fatal, because the next caption can only be found if the outfit menu is on top again.
        ASSERT_EQ(scene.TopTitle(), "Ped Outfit");
    }
}

// One item to put on, with what it should cause. The span only refers to the catalogue table and
// copies nothing. The pointer to member names the ped field in which the worn item is kept, so one
// test body serves every kind of clothing.
struct ItemCase {
    const char* name;
    const char* menu; // the row of "Ped Outfit"
    std::string item; // the caption chosen
    std::span<const ClothingItem> table;
    bool secondFlag; // the flag the game gets: FlagB, else FlagA
    std::int32_t pPed::*field;
    std::size_t rows; // rows of the table with the name
};

std::ostream& operator<<(std::ostream& out, const ItemCase& c) {
    return out << c.name;
}

// The last row the component menu lists: a name chosen without looking at
// how the menus are built.
std::string LastListed(std::span<const ClothingItem> table, bool filterOnB) {
    // A row counts as listed when the flag filtered on is off. Each match overwrites the name, so
    // the last one stays, and with no match it is empty.
    std::string name;
    for (const ClothingItem& row : table)
        if (!(filterOnB ? row.FlagB : row.FlagA))
            name = std::string(row.Name);
    return name;
}

// Counts rows whatever their flags, because choosing a name also puts on the rows of that name
// that the menu does not list.
std::size_t RowsNamed(std::span<const ClothingItem> table, const std::string& name) {
    std::size_t n = 0;
    for (const ClothingItem& row : table)
        n += row.Name == name ? 1 : 0;
    return n;
}

// Takes both the item and its row count from the table. The same flag serves as the listing filter
// and as the flag the game is expected to get, so this suits only menus where the two agree.
ItemCase Last(const char* name, const char* menu, std::span<const ClothingItem> table, bool onB,
              std::int32_t pPed::*field) {
    const std::string item = LastListed(table, onB);
    return {name, menu, item, table, onB, field, RowsNamed(table, item)};
}

// The first four cases state their item and row count by hand, as their listing or flag needs
// showing; the others leave both to Last.
const std::vector<ItemCase> kItemCases = {
    // Nine hats bear the name, one of them listed: all nine go on in order.
    {"MilitarySlouchHat", "Hats", "Military Slouch Hat", HatItems, false, &pPed::Hat, 9},
    // Masks whose flag is set are listed and the flag passed on.
    {"SlaughterMask", "Masks", "Slaughter Mask", MaskItems, false, &pPed::Mask, 10},
    // Hair passes its first flag (off) although its second is on.
    {"Buzzed", "Hair", "Buzzed", HairItems, false, &pPed::Hair, 1},
    // Badges pass their second flag (off) although the first is on.
    {"PoliceBadge", "Badges", "Police Badge", BadgeItems, true, &pPed::Badge, 1},
    Last("LastGloves", "Gloves", GloveItems, false, &pPed::Gloves),
    Last("LastPants", "Pants", PantsItems, true, &pPed::Pants),
    Last("LastBoots", "Boots", BootItems, true, &pPed::Boots),
    Last("LastCoat", "Coat", CoatItems, true, &pPed::Coat),
    Last("LastShirt", "Shirt", ShirtItems, true, &pPed::Shirt),
    Last("LastChaps", "Chaps", ChapsItems, true, &pPed::Chaps),
    Last("LastVest", "Vests", VestItems, true, &pPed::Vest),
    Last("LastGunbelt", "Gunbelts", GunbeltItems, true, &pPed::Gunbelt),
};

class OutfitItem : public testing::TestWithParam<ItemCase> {};

TEST_P(OutfitItem, PutsOnEveryRowOfItsNameAndKeepsTheLast) {
    const ItemCase& c = GetParam();
    PedMenuScene scene;
    const Handle ped = scene.PlacePed();
    OpenOutfit(scene);
    scene.Choose(c.menu);
    // Placing the ped and opening menus may already have applied items or made calls, so the test
    // compares only what is added after these counts.
    const std::size_t itemsBefore = scene.Looks(ped).items.size();
    const std::size_t callsBefore = scene.host.journal().CallsTo(kApplyItem).size();
    const std::size_t refreshesBefore = scene.host.journal().CallsTo(kRefreshOutfit).size();
    scene.Choose(c.item);

    // The expected hashes and flags come straight from the table in its order. The flag is kept
    // for each row, as rows that share a name need not share it.
    std::vector<std::uint32_t> hashes;
    std::vector<bool> flags;
    for (const ClothingItem& row : c.table)
        if (row.Name == c.item) {
            hashes.push_back(row.ItemHash);
            flags.push_back(c.secondFlag ? row.FlagB : row.FlagA);
        }
    ASSERT_EQ(hashes.size(), c.rows);
    const auto& items = scene.Looks(ped).items;
    // Compares everything added since the item was chosen, so an extra, missing or misplaced row
    // fails.
    EXPECT_EQ(
        std::vector<std::uint32_t>(items.begin() + static_cast<long>(itemsBefore), items.end()),
        hashes);
    const auto calls = scene.host.journal().CallsTo(kApplyItem);
    // Fatal, since the loop below indexes the new calls and would otherwise run past the end.
    ASSERT_EQ(calls.size() - callsBefore, c.rows);
    for (std::size_t i = 0; i < c.rows; ++i) {
        const auto& args = calls[callsBefore + i].args;
        // Journal arguments are 64 bits wide. Going through the unsigned 32-bit type first keeps a
        // negative handle from being widened with its sign.
        EXPECT_EQ(args.at(0), static_cast<std::uint64_t>(static_cast<std::uint32_t>(ped)));
        EXPECT_EQ(args.at(2), 1u);
        EXPECT_EQ(args.at(3), flags[i] ? 1u : 0u) << "row " << i;
    }
    // The refresh follows each row, not the item as a whole: nine for the Military Slouch Hat.
    EXPECT_EQ(scene.host.journal().CallsTo(kRefreshOutfit).size() - refreshesBefore, c.rows);
    // The record has a single field for each kind, so of several rows only the last hash remains.
    EXPECT_EQ(scene.Record(ped).*c.field, static_cast<std::int32_t>(hashes.back()));
}

// Test names may hold only letters, digits and underscores and must be unique, which is why each
// case has a short name beside its caption.
INSTANTIATE_TEST_SUITE_P(EveryComponent, OutfitItem, testing::ValuesIn(kItemCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OutfitMenus, PresetsPutOnTheirNumberWithoutARefresh) {
    PedMenuScene scene;
    const Handle ped = scene.PlacePed();
    OpenOutfit(scene);
    scene.Choose("Presets");
    // "Default" comes after another preset, so its number 0 has to be written and cannot be left
    // over from the start.
    for (const auto& [caption, number] : std::vector<std::pair<std::string, int>>{
             {"Outfit 7", 7}, {"Default", 0}, {"Outfit 25", 25}}) {
        const std::size_t refreshes = scene.host.journal().CallsTo(kRefreshOutfit).size();
        scene.Choose(caption);
        EXPECT_EQ(scene.Looks(ped).preset, number) << caption;
        // The number must reach the editor's record as well as the game.
        EXPECT_EQ(scene.Record(ped).Preset, number) << caption;
        EXPECT_EQ(scene.host.journal().CallsTo(kRefreshOutfit).size(), refreshes);
    }
}

TEST(OutfitMenus, OutfitMenusSwapTheEditingPromptsForTheOutfitPrompt) {
    PedMenuScene scene;
    const Handle ped = scene.PlacePed();
    EXPECT_EQ(scene.ShownPrompts("AcceptObject"), 1u);
    EXPECT_EQ(scene.ShownPrompts("OutfitVariation"), 0u);
    OpenOutfit(scene);
    // The first pass checks the outfit menu already open; the second goes one deeper, where the
    // same prompts must hold.
    for (const char* menu : {"Ped Outfit", "Hats"}) {
        if (std::string(menu) == "Hats")
            scene.Choose("Hats");
        EXPECT_EQ(scene.ShownPrompts("AcceptObject"), 0u) << menu;
        EXPECT_EQ(scene.ShownPrompts("DeleteObject"), 0u) << menu;
        EXPECT_EQ(scene.ShownPrompts("OutfitVariation"), 1u) << menu;
    }
    // The outfit prompt gives the selected ped a random variation.
    const int before = scene.Game(ped).condition.modelChangesApplied;
    scene.host.HoldControl("INPUT_COVER", 40);
    scene.Frames(1);
    // Only growth is asked for, as the number of changes one variation applies does not matter
    // here.
    EXPECT_GT(scene.Game(ped).condition.modelChangesApplied, before);

    // Two steps back, from "Hats" to "Ped Outfit" and from there to "Edit Ped", where the editing
    // prompts must return.
    scene.Press(uitest::kVkNumpad0);
    scene.Press(uitest::kVkNumpad0);
    ASSERT_EQ(scene.TopTitle(), "Edit Ped");
    EXPECT_EQ(scene.ShownPrompts("AcceptObject"), 1u);
    EXPECT_EQ(scene.ShownPrompts("DeleteObject"), 1u);
    EXPECT_EQ(scene.ShownPrompts("OutfitVariation"), 0u);
}

TEST(OutfitMenus, AScriptsRemovePromptTakesTheHatOff) {
    PedMenuScene scene;
    const Handle ped = scene.PlacePed();
    OpenOutfit(scene);
    scene.Choose("Hats");
    scene.Choose("Military Slouch Hat");
    // This is the hash of the last of the nine rows that share the name, and the one the removal
    // must use.
    const std::int32_t hat = scene.Record(ped).Hat;
    // A script's prompt on a control of its own.
    PromptManager::Get().Create("INPUT_ENTER", "Remove", 4, true, true, "RemoveClothingItem", 0);
    // Nothing but the prompt was added, so holding its control has to be enough to take the hat
    // off.
    scene.host.HoldControl("INPUT_ENTER", 40);
    scene.Frames(1);
    const auto& removed = scene.Game(ped).body.removedComponents;
    ASSERT_FALSE(removed.empty());
    EXPECT_EQ(removed.back().component, static_cast<std::uint32_t>(hat));
    EXPECT_EQ(removed.back().flag, 1);
    const std::vector<std::string> log = scene.host.LogLines();
    // The notes are searched for anywhere in the log, so other lines may come before or between
    // them.
    EXPECT_NE(std::find(log.begin(), log.end(), "[Note] True"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "[Note] Hat hash found:" + std::to_string(hat)),
              log.end());
}

} // namespace
