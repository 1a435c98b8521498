// The steppers of "World setup" and "Groups": for each, where Right and Left
// lead from a start value (also from values a map file may bring from
// outside the table), what the entry shows, and which natives it calls.
#include "tests/menus/WorldMenuSupport.h"

#include "editor_state/Editor.h"
#include "sim/Joaat.h"

#include <gtest/gtest.h>

using menutest::Call;
using menutest::MenuScene;

namespace {

// A recorded call is told apart by the hash of its native, followed by its argument if it has one:
// {kSnow, 3} is one call with the value 3, {kClearWeather} one without a value.
constexpr std::uint64_t kSnow = 0xF02A9C330BBFC5C7;
constexpr std::uint64_t kClearWeather = 0x80A398F16FFE3CC3;
constexpr std::uint64_t kSetWeather = 0x59174F1AFE095B5A;
constexpr std::uint64_t kCommitWeather = 0xD85DFE5C131E4AE9;
constexpr std::uint64_t kHoldWeather = 0xD74ACDF7DB8114AF;

enum Key { Right, Left };

// One key press from a given start. The expected number and the text shown are separate, since a
// value outside the table keeps its number but is shown as the nearest end: 12 stays 12 and reads
// "Hate". The list of calls must match in full and in order; an empty one means that no native may
// be called.
struct StepperCase {
    const char* title;
    const char* caption;
    int slot; // the relation slot; -1 snow, -2 weather
    std::int32_t start;
    Key key;
    std::int32_t expected;
    const char* shown;
    std::vector<Call> calls;
};

std::ostream& operator<<(std::ostream& out, const StepperCase& c) {
    return out << c.caption << " from " << c.start << (c.key == Right ? " Right" : " Left");
}

// Returns a reference, so the same function sets the start value and reads the result. Slots from
// 0 up are relations; the two negative numbers stand for fields outside that array.
std::int32_t& Field(int slot) {
    WorldSettings& world = *Editor::Get().worldSettings;
    if (slot == -1)
        return world.SnowCoverage;
    if (slot == -2)
        return world.Weather;
    return world.relations[slot];
}

// The base entry has no value to read, so the actual kind is found by a cast that gives null when
// it does not fit. Snow shows a number, weather and relations show a name.
std::string Shown(EditorUI::MenuItemBase& entry) {
    if (auto* number = dynamic_cast<EditorUI::MenuItemSwitchableint*>(&entry))
        return std::to_string(number->value);
    if (auto* text = dynamic_cast<EditorUI::MenuItemSwitchableString*>(&entry))
        return text->value;
    return "<no value>";
}

// The weather is passed to the native as the hash of its name, so the table can give names and
// leave the hashing to this helper.
Call SetWeather(const char* name) {
    return Call{kSetWeather, sim::Joaat(name)};
}

const char* const kWorld = "World setup";
const char* const kGroups = "Groups";
const char* const kSnowRow = "Snow Coverage";
const char* const kWeatherRow = "Weather";
const char* const kPlayer1 = "Player - group 1 relation";
const char* const kGroups34 = "group 3 - 4 relation";

// A step towards the table from outside lands on its nearest end, and a step away does nothing:
// snow 9 goes Left to 3 but stays 9 on Right, and -4 goes Right to 0. At an end, no native is
// called either. For weather the direction matters: Left adds a closing {kHoldWeather, 1} that
// Right does not have, and reaching "Default" calls {kHoldWeather, 0} first and sets no weather.
const StepperCase kCases[] = {
    // Snow: 0 to 3, each step sent to the game.
    {kWorld, kSnowRow, -1, 0, Right, 1, "1", {{kSnow, 1}}},
    {kWorld, kSnowRow, -1, 2, Right, 3, "3", {{kSnow, 3}}},
    {kWorld, kSnowRow, -1, 3, Right, 3, "3", {}},
    {kWorld, kSnowRow, -1, 2, Left, 1, "1", {{kSnow, 1}}},
    {kWorld, kSnowRow, -1, 0, Left, 0, "0", {}},
    {kWorld, kSnowRow, -1, 9, Left, 3, "3", {{kSnow, 3}}},
    {kWorld, kSnowRow, -1, 9, Right, 9, "9", {}},
    {kWorld, kSnowRow, -1, -4, Right, 0, "0", {{kSnow, 0}}},
    // Weather: -1 ("Default") to 21 ("SANDSTORM").
    {kWorld,
     kWeatherRow,
     -2,
     -1,
     Right,
     0,
     "SUNNY",
     {{kClearWeather}, SetWeather("SUNNY"), {kCommitWeather}}},
    {kWorld,
     kWeatherRow,
     -2,
     20,
     Right,
     21,
     "SANDSTORM",
     {{kClearWeather}, SetWeather("SANDSTORM"), {kCommitWeather}}},
    {kWorld, kWeatherRow, -2, 21, Right, 21, "SANDSTORM", {}},
    {kWorld, kWeatherRow, -2, -1, Left, -1, "Default", {}},
    {kWorld,
     kWeatherRow,
     -2,
     0,
     Left,
     -1,
     "Default",
     {{kHoldWeather, 0}, {kClearWeather}, {kCommitWeather}}},
    {kWorld,
     kWeatherRow,
     -2,
     5,
     Left,
     4,
     "OVERCAST",
     {{kClearWeather}, SetWeather("OVERCAST"), {kCommitWeather}, {kHoldWeather, 1}}},
    {kWorld,
     kWeatherRow,
     -2,
     40,
     Left,
     21,
     "SANDSTORM",
     {{kClearWeather}, SetWeather("SANDSTORM"), {kCommitWeather}, {kHoldWeather, 1}}},
    // Relations: 0 "None" to 6 "Hate", no natives.
    {kGroups, kPlayer1, 0, 0, Right, 1, "Respect", {}},
    {kGroups, kPlayer1, 0, 5, Right, 6, "Hate", {}},
    {kGroups, kPlayer1, 0, 6, Right, 6, "Hate", {}},
    {kGroups, kPlayer1, 0, 3, Left, 2, "Like", {}},
    {kGroups, kPlayer1, 0, 0, Left, 0, "None", {}},
    {kGroups, kGroups34, 15, 12, Left, 6, "Hate", {}},
    {kGroups, kGroups34, 15, 12, Right, 12, "Hate", {}},
    {kGroups, kGroups34, 15, -3, Right, 0, "None", {}},
    {kGroups, kGroups34, 15, -3, Left, -3, "None", {}},
};

class WorldStepper : public testing::TestWithParam<StepperCase> {};

TEST_P(WorldStepper, StepsWithinItsTableShowsTheValueAndCallsItsNatives) {
    const StepperCase& c = GetParam();
    MenuScene scene;
    EditorUI::MenuItemBase* entry = menutest::FindEntry(scene, c.title, c.caption);
    ASSERT_NE(entry, nullptr);
    // Written directly and before the recording starts, so the start value causes no calls of its
    // own and the list holds only what the key press did.
    Field(c.slot) = c.start;
    const auto calls = menutest::CallsOf(scene, [&] {
        if (c.key == Right)
            entry->Right();
        else
            entry->Left();
    });
    EXPECT_EQ(Field(c.slot), c.expected);
    EXPECT_EQ(calls, c.calls);
    // Refreshed after the calls were compared. The field was set behind the entry's back, so its
    // text has to be brought up to date before it is read, also where the key changed nothing.
    entry->Refresh();
    EXPECT_EQ(Shown(*entry), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Bounds, WorldStepper, testing::ValuesIn(kCases));

TEST(GroupsMenu, EachRelationRowStepsItsOwnLevelOnly) {
    struct Row {
        const char* caption;
        std::size_t slot;
    };
    // The slots are not consecutive: 4, 5, 9, 10, 13, 14 and 16 to 20 have no row here. A row's
    // place in the menu therefore does not tell its slot, and "group 3 - 4 relation", the tenth
    // row, belongs to slot 15.
    const Row rows[] = {{"Player - group 1 relation", 0}, {"Player - group 2 relation", 1},
                        {"Player - group 3 relation", 2}, {"Player - group 4 relation", 3},
                        {"group 1 - 2 relation", 6},      {"group 1 - 3 relation", 7},
                        {"group 1 - 4 relation", 8},      {"group 2 - 3 relation", 11},
                        {"group 2 - 4 relation", 12},     {"group 3 - 4 relation", 15}};
    MenuScene scene;
    std::int32_t* levels = Editor::Get().worldSettings->relations;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        // All 21 levels are set to 2 again for each row, so after one Right exactly the row's own
        // slot must be 3, whatever the rows before it did.
        std::fill(levels, levels + 21, 2);
        auto* entry = menutest::FindEntry(scene, "Groups", row.caption);
        ASSERT_NE(entry, nullptr);
        entry->Right();
        for (std::size_t slot = 0; slot < 21; ++slot)
            EXPECT_EQ(levels[slot], slot == row.slot ? 3 : 2) << "slot " << slot;
    }
}

TEST(GroupsMenu, KeysStepARelationToHateAndBackToNone) {
    MenuScene scene;
    scene.OpenEditor();
    scene.Choose("New map");
    scene.Choose("Place / Modify peds");
    scene.Choose("Modify Groups");
    ASSERT_EQ(scene.TopTitle(), "Groups");
    const sim::ScreenView view = scene.Screen();
    // Fatal, because rows are read by index below. Index 8 is the ninth row, "group 2 - 4
    // relation", whose level is in slot 12.
    ASSERT_EQ(view.menu.rows.size(), 10u); // page one of eleven
    EXPECT_EQ(view.menu.rows[0].value, "None");
    scene.Highlight("group 2 - 4 relation");
    // Six presses lead from 0 to 6, and the two extra ones must change nothing. The same holds on
    // the way back to "None".
    for (int i = 0; i < 8; ++i)
        scene.Press(uitest::kVkRight);
    EXPECT_EQ(Editor::Get().worldSettings->relations[12], 6);
    EXPECT_EQ(scene.Screen().menu.rows[8].value, "Hate");
    for (int i = 0; i < 8; ++i)
        scene.Press(uitest::kVkLeft);
    EXPECT_EQ(Editor::Get().worldSettings->relations[12], 0);
    EXPECT_EQ(scene.Screen().menu.rows[8].value, "None");
}

// The entry is fetched as its real type so that its value can be read. It must follow the flag in
// the settings straight after Activate, with no refresh in between.
TEST(GroupsMenu, CombatHatedTargetsTogglesAndStartsOn) {
    MenuScene scene;
    auto* fight = menutest::FindEntry<EditorUI::MenuItemSwitchable>(scene, "Groups",
                                                                    "Combat hated targets on exit");
    ASSERT_NE(fight, nullptr);
    EXPECT_TRUE(fight->value);
    fight->Activate();
    EXPECT_FALSE(Editor::Get().worldSettings->fightHatedOnExit);
    EXPECT_FALSE(fight->value);
    fight->Activate();
    EXPECT_TRUE(Editor::Get().worldSettings->fightHatedOnExit);
    EXPECT_TRUE(fight->value);
}

TEST(WorldSetupMenu, KeysStepSnowAndWeatherToTheirEnds) {
    MenuScene scene;
    scene.OpenEditor();
    scene.Choose("New map");
    scene.Choose("Set world variables");
    ASSERT_EQ(scene.TopTitle(), "World setup");
    scene.Highlight("Snow Coverage");
    // Snow starts at 0 and ends at 3, so the last two of the five presses must have no effect.
    for (int i = 0; i < 5; ++i)
        scene.Press(uitest::kVkRight);
    EXPECT_EQ(Editor::Get().worldSettings->SnowCoverage, 3);
    EXPECT_EQ(scene.Screen().menu.rows[0].value, "3");
    scene.Highlight("Weather");
    EXPECT_EQ(scene.Screen().menu.rows[4].value, "Default");
    // "Default" is the lower end, so Left leaves the weather at -1. The three presses to the right
    // then go over 0 and 1 to 2, "FOG".
    scene.Press(uitest::kVkLeft);
    EXPECT_EQ(Editor::Get().worldSettings->Weather, -1);
    for (int i = 0; i < 3; ++i)
        scene.Press(uitest::kVkRight);
    EXPECT_EQ(Editor::Get().worldSettings->Weather, 2);
    EXPECT_EQ(scene.Screen().menu.rows[4].value, "FOG");
    // Besides the setting and the menu text, the simulated game itself must have been given the
    // weather, which it keeps as the hash of the name.
    EXPECT_EQ(scene.host.world().game.weather.type, sim::Joaat("FOG"));
}

} // namespace
