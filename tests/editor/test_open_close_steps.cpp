// Opening and closing the editor step by step: the game calls each makes, in
// their order and with their arguments, and what the simulated game keeps of
// them (relationships, ped groups and tasks, released textures, the prompt
// value handed back, objects and peds put back where their records say).
#include "tests/editor/EditorScene.h"
#include "tests/host/JournalMatch.h"

#include "editor_state/Editor.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "host/PromptManager.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace edtest;

namespace {

// One argument slot as the editor passes it: a 32-bit int, a float, a text,
// or anything.
struct Arg {
    enum Kind { Any, Int, Float, Text } kind = Any;
    std::int32_t i = 0;
    float f = 0.0f;
    const char* text = nullptr;

    Arg() = default;
    Arg(int v) : kind(Int), i(v) {}
    Arg(float v) : kind(Float), f(v) {}
    Arg(const char* t) : kind(Text), text(t) {}

    bool Matches(std::uint64_t slot) const {
        switch (kind) {
        case Int:
            return static_cast<std::int32_t>(slot) == i;
        case Float:
            return std::fabs(std::bit_cast<float>(static_cast<std::uint32_t>(slot)) - f) < 1e-3f;
        case Text:
            return slot != 0 && std::strcmp(reinterpret_cast<const char*>(slot), text) == 0;
        case Any:
            break;
        }
        return true;
    }
};
const Arg _;

// A call the steps make: its hash, the leading arguments compared, and the
// step it belongs to (for the failure message).
struct Call {
    const char* step;
    std::uint64_t hash;
    std::vector<Arg> args;
};

// The journal's calls of the hashes that `expected` names, in order,
// compared call by call with `expected`.
void ExpectCallsInOrder(const sim::Host& host, std::size_t from,
                        const std::vector<Call>& expected) {
    std::set<std::uint64_t> named;
    for (const Call& c : expected)
        named.insert(c.hash);
    std::vector<const sim::JournalEntry*> made;
    const auto& entries = host.journal().Entries();
    for (std::size_t i = from; i < entries.size(); ++i)
        if (named.count(entries[i].hash))
            made.push_back(&entries[i]);
    for (std::size_t i = 0; i < expected.size() && i < made.size(); ++i) {
        const Call& want = expected[i];
        const sim::JournalEntry& got = *made[i];
        ASSERT_EQ(got.hash, want.hash)
            << "call " << i << ": step " << want.step << " expects 0x" << std::hex << want.hash
            << ", the editor called 0x" << got.hash;
        ASSERT_GE(got.args.size(), want.args.size()) << "call " << i << ", step " << want.step;
        for (std::size_t a = 0; a < want.args.size(); ++a)
            EXPECT_TRUE(want.args[a].Matches(got.args[a]))
                << "call " << i << " (step " << want.step << ", 0x" << std::hex << want.hash
                << std::dec << ") argument " << a << " is "
                << static_cast<std::int32_t>(got.args[a]);
    }
    EXPECT_EQ(made.size(), expected.size()) << "calls of the steps' natives";
}

std::int32_t Group(sim::PedGroups& game, int n) {
    return game.relationshipGroups.at("Custom_Group" + std::to_string(n));
}

pPed& AddPed(EditorScene& scene, int group, int task, Vector3 at, const char* scenario = "") {
    pPed ped;
    ped.handle = scene.host.world().CreateEntity(sim::EntityKind::Ped, sim::Joaat(kPedModel),
                                                 {at.x, at.y, at.z});
    ped.Group = group;
    ped.Task = task;
    ped.Scenario = scenario;
    ped.position = at;
    PlacedPeds.push_back(ped);
    return PlacedPeds.back();
}

// The 21 relation levels told apart: relation n has level 100 + n.
void DistinctRelationLevels(Editor& editor) {
    for (int n = 0; n < 21; ++n)
        editor.worldSettings->relations[n] = 100 + n;
}

// Relation levels by their map attribute names.
enum Relation {
    PlayerAnd1 = 0,
    PlayerAnd2 = 1,
    PlayerAnd3 = 2,
    G1And2 = 6,
    G1And3 = 7,
    G1And4 = 8,
    G2And3 = 11,
    G2And4 = 12,
    G3And4 = 15,
};

} // namespace

// The nine pairs of relationship groups, each both ways, with their own
// level: (level, group A, group B) in the order set. The player's relations
// to groups 4 to 6, groups 5 and 6 and the fifth custom group are not set.
TEST(EditorCloseSteps, RelationshipsAreTheEighteenTriplesInOrder) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    DistinctRelationLevels(editor);
    scene.TapF5();
    scene.TapF5();
    ASSERT_EQ(editor.mode, ModeClosed);
    sim::PedGroups& game = scene.host.world().game.groups;
    const std::int32_t player = game.playerRelationshipGroup;
    const std::int32_t g1 = Group(game, 1), g2 = Group(game, 2), g3 = Group(game, 3),
                       g4 = Group(game, 4);
    using Triple = std::tuple<int, std::int32_t, std::int32_t>;
    const std::vector<Triple> want = {
        {100 + PlayerAnd1, player, g1}, {100 + PlayerAnd1, g1, player},
        {100 + PlayerAnd2, player, g2}, {100 + PlayerAnd2, g2, player},
        {100 + PlayerAnd3, player, g3}, {100 + PlayerAnd3, g3, player},
        {100 + G1And2, g1, g2},         {100 + G1And2, g2, g1},
        {100 + G1And3, g1, g3},         {100 + G1And3, g3, g1},
        {100 + G1And4, g1, g4},         {100 + G1And4, g4, g1},
        {100 + G2And3, g2, g3},         {100 + G2And3, g3, g2},
        {100 + G2And4, g4, g2},         {100 + G2And4, g2, g4},
        {100 + G3And4, g3, g4},         {100 + G3And4, g4, g3},
    };
    EXPECT_EQ(game.relations, want);
    // The five groups are the world settings' custom groups, made in order.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(editor.worldSettings->customGroups[n - 1], Group(game, n)) << n;
    EXPECT_EQ(editor.worldSettings->playerRelationshipGroup, player);
}

// Every placed ped gets its task when the editor closes: 0 and any value
// outside 1 to 4 wander, 1 uses the nearest scenario at its stored position,
// 2 the nearest scenario at a point made there for its scenario, 3 plays its
// scenario in place, 4 fights the player.
TEST(EditorCloseSteps, EachTaskGivesThePedItsOwnOrder) {
    EditorScene scene;
    const Handle playerPed = scene.host.world().PlayerPed();
    struct TaskCase {
        int task;
        const char* scenario;
        sim::PedTask told;
        bool fights;
    };
    const TaskCase cases[] = {
        {0, "", sim::PedTask::Wander, false},
        {1, "", sim::PedTask::NearestScenario, false},
        {2, "WORLD_HUMAN_SMOKE", sim::PedTask::NearestScenario, false},
        {3, "WORLD_HUMAN_SMOKE", sim::PedTask::ScenarioInPlace, false},
        {4, "", sim::PedTask::None, true},
        {9, "", sim::PedTask::Wander, false},
    };
    std::vector<Handle> peds;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        peds.push_back(AddPed(scene, 0, cases[i].task, Vector3(10.0f * float(i), 5.0f, 1.0f),
                              cases[i].scenario)
                           .handle);
    scene.TapF5();
    scene.TapF5();
    ASSERT_EQ(Editor::Get().mode, ModeClosed);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const TaskCase& c = cases[i];
        SCOPED_TRACE(c.task);
        const sim::PedLooks& looks = scene.Entity(peds[i])->looks;
        EXPECT_EQ(looks.task, c.told);
        EXPECT_EQ(scene.Entity(peds[i])->condition.combatTarget, c.fights ? playerPed : 0);
        if (c.task == 1) {
            EXPECT_NEAR(looks.taskPoint.x, 10.0f * float(i), 1e-3f) << "at its stored position";
            EXPECT_NEAR(looks.taskPoint.y, 5.0f, 1e-3f);
        }
        if (c.task == 3) {
            EXPECT_EQ(looks.scenario, sim::Joaat("WORLD_HUMAN_SMOKE"));
        }
    }
    // Task 2 makes its scenario point where the ped was placed.
    std::vector<sim::JournalEntry> points;
    for (const sim::JournalEntry& e : scene.host.journal().CallsTo(0xF533D68FF970D190))
        points.push_back(e);
    ASSERT_EQ(points.size(), 1u);
    const std::vector<Arg> point = {
        20.0f, 5.0f, 1.0f, static_cast<int>(sim::Joaat("WORLD_HUMAN_SMOKE")), 200.0f, 0, 0};
    for (std::size_t a = 0; a < point.size(); ++a)
        EXPECT_TRUE(point[a].Matches(points[0].args[a])) << "argument " << a;
}

// Closing, step by step: the player comes back and is given back control,
// the textures and the camera go, the prompts are deleted, then the peds get
// their groups, relationships and tasks. Three peds: one of group 2 that
// fights the player (and makes the game group), one of no group that uses
// the nearest scenario, and one more of group 2 that joins the group made.
TEST(EditorCloseSteps, ClosingMakesItsCallsInTheStepsOrder) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    DistinctRelationLevels(editor);
    const Handle a = AddPed(scene, 2, 4, Vector3(1.0f, 2.0f, 3.0f)).handle;
    const Handle b = AddPed(scene, 0, 1, Vector3(3.0f, 4.0f, 5.0f)).handle;
    const Handle c = AddPed(scene, 2, 0, Vector3(6.0f, 7.0f, 8.0f)).handle;
    const Handle playerPed = scene.host.world().PlayerPed();
    const sim::Vec3 stood = scene.Entity(playerPed)->position;
    scene.TapF5();
    ASSERT_EQ(editor.mode, ModeIdle);
    std::vector<Handle> prompts;
    for (const Prompt& p : PromptList)
        prompts.push_back(p.handle);
    ASSERT_EQ(prompts.size(), 8u);
    const Handle camera = editor.cameraHandle;
    ASSERT_NE(camera, 0);
    const std::size_t from = scene.host.journal().Entries().size();
    const std::size_t logFrom = scene.host.LogLines().size();

    editor.Close();

    sim::PedGroups& game = scene.host.world().game.groups;
    ASSERT_EQ(scene.Entity(a)->groups.group.has_value(), 1u);
    const std::int32_t pedGroup2 = *scene.Entity(a)->groups.group;
    const std::int32_t player = game.playerRelationshipGroup;
    std::vector<Call> want = {
        {"1", 0x34630A768925B852, {_, 0}},
        {"5", 0x6095358C4142932A, {77}},
        {"6", 0x67C540AA08E4A6F5, {"Exit", "SSCRFT_Sounds", 1, 0}},
        {"6", 0x6A053CF596F67DF7, {1000}},
        {"7", 0x15D757606D170C3C, {playerPed, 0}},
        {"7", 0xAC2767ED8BDFAB15, {playerPed, _, 0}},
        {"7", 0x9C720776DAA43E7E, {playerPed}},
        {"7", 0xC41F4B6E23FE6A4A, {_, 100.0f}},
        {"7", 0x1D77B47AFA584E90, {_, -1, 0}},
        {"7", 0x2970929FD5F9FC89, {playerPed, 0}},
        {"7", 0x4E4B996C928C7AA6, {}},
        {"8", 0x06843DA7060A026B, {playerPed, stood.x, stood.y, stood.z, 0, 0, 1}},
        {"9", 0x4ACA10A91F66F1E2, {"mp_lobby_textures"}},
        {"9", 0x4ACA10A91F66F1E2, {"generic_textures"}},
        {"9", 0x4ACA10A91F66F1E2, {"commonmenu"}},
    };
    for (int twice = 0; twice < 2; ++twice) {
        want.push_back({"10", 0x34630A768925B852, {_, 0}});
        want.push_back({"10", 0x1794B4FCC84D812F, {playerPed, 1}});
        want.push_back({"10", 0xF66F820909453B8C, {playerPed, 1, 1}});
        want.push_back({"10", 0xFEBEEBC9CBDF4B12, {_, 0}});
    }
    want.push_back({"11", 0xD63FE3AF9FB3D53F, {1}});
    want.push_back({"11", 0x4E67E0B6D7FD5145, {camera, 0}});
    want.push_back({"11", 0x33281167E4942E4F, {0, 0, 3000, 1, 0, 0}});
    for (Handle prompt : prompts)
        want.push_back({"12", 0x00EDE88D4D13CF59, {prompt}});
    for (Handle h : {a, b, c}) {
        want.push_back({"14", 0x66B57B72E0836A76, {h, _, 1}});
        want.push_back({"14", 0x63F58F7C80513AAD, {h, 1}});
        want.push_back({"14", 0xEC4686EC06434678, {h, 1}});
        want.push_back({"14", 0xE163A4BCE4DE6F11, {h, 0}});
        want.push_back({"14", 0xAAA34F8A7CB32098, {h, 1, 1}});
        if (h == a) { // group 2, not made yet
            want.push_back({"14", 0x7C6B0C22F9F40BBE, {0}});
            want.push_back({"14", 0x90370EBE0FEE1A3D, {0}});
            want.push_back({"14", 0x1913FE4CBF41C463, {h, 279, 1}});
            want.push_back({"14", 0x2A7819605465FBCE, {h, pedGroup2, 0}});
        } else if (h == c) { // group 2, known to the game by now
            want.push_back({"14", 0x7C6B0C22F9F40BBE, {pedGroup2}});
            want.push_back({"14", 0x1913FE4CBF41C463, {h, 279, 1}});
            want.push_back({"14", 0x9F3480FE65DB31B5, {h, pedGroup2}});
        }
        want.push_back({"14", 0x7D9EFB7AD6B19754, {h, 0}});
    }
    // The names reach the game's list of relationship groups (checked below).
    for (int n = 1; n <= 5; ++n)
        want.push_back({"15", 0xF372BC22FCB88606, {}});
    want.push_back({"15", 0x7DBDD04862D95F04, {playerPed}});
    const std::int32_t g1 = Group(game, 1), g2 = Group(game, 2), g3 = Group(game, 3),
                       g4 = Group(game, 4);
    const std::tuple<int, std::int32_t, std::int32_t> pairs[] = {
        {PlayerAnd1, player, g1}, {PlayerAnd2, player, g2}, {PlayerAnd3, player, g3},
        {G1And2, g1, g2},         {G1And3, g1, g3},         {G1And4, g1, g4},
        {G2And3, g2, g3},         {G2And4, g4, g2},         {G3And4, g3, g4}};
    for (const auto& [relation, x, y] : pairs) {
        want.push_back({"16", 0xBF25EB89375A37AD, {100 + relation, x, y}});
        want.push_back({"16", 0xBF25EB89375A37AD, {100 + relation, y, x}});
    }
    want.push_back({"17", 0xC80A74AC829DDD92, {a, g2}});
    want.push_back({"17", 0x9222F300BF8354FE, {a, 100.0f}});
    want.push_back({"17", 0x7BF835BB9E2698C8, {a, 100.0f, 0, 0}});
    want.push_back({"17", 0x9222F300BF8354FE, {b, 100.0f}});
    want.push_back({"17", 0x7BF835BB9E2698C8, {b, 100.0f, 0, 0}});
    want.push_back({"17", 0xC80A74AC829DDD92, {c, g2}});
    want.push_back({"17", 0x9222F300BF8354FE, {c, 100.0f}});
    want.push_back({"17", 0x7BF835BB9E2698C8, {c, 100.0f, 0, 0}});
    want.push_back({"18", 0xF166E48407BAC484, {a, playerPed, 0, 0}});
    want.push_back({"18", 0x322BFDEA666E2B0E, {b, 3.0f, 4.0f, 5.0f, 150.0f, -1, 0, 0, 0, 0}});
    want.push_back({"18", 0xBB9CE077274F6A1B, {c, 40000.0f, 0}});
    ExpectCallsInOrder(scene.host, from, want);

    // What the game kept, and the editor's own state.
    EXPECT_EQ(scene.host.assets().releasedTextures,
              (std::vector<std::string>{"mp_lobby_textures", "generic_textures", "commonmenu"}));
    EXPECT_EQ(scene.host.prompts().valuesHandedBack, std::vector<std::int32_t>{77});
    EXPECT_EQ(game.relationshipGroups.size(), 5u) << "Custom_Group1 to Custom_Group5";
    EXPECT_EQ(scene.Entity(a)->groups.relationship.value_or(0), g2);
    EXPECT_EQ(scene.Entity(b)->groups.relationship.has_value(), 0u);
    EXPECT_EQ(scene.Entity(c)->groups.group.value_or(0), pedGroup2);
    EXPECT_EQ(game.groups.size(), 1u);
    EXPECT_EQ(editor.worldSettings->pedGroups[1], pedGroup2);
    EXPECT_EQ(editor.mode, ModeClosed);
    EXPECT_TRUE(editor.popOneRequest);
    EXPECT_TRUE(PromptList.empty());
    EXPECT_EQ(editor.cameraHandle, 0);
    const std::vector<std::string> lines = scene.host.LogLines();
    const std::string dashes(48, '-');
    EXPECT_EQ(
        std::vector<std::string>(lines.begin() + static_cast<std::ptrdiff_t>(logFrom), lines.end()),
        (std::vector<std::string>{"[Note] " + dashes, "[Note] | Editor closing..",
                                  "[Note] | Resetting prompt states....",
                                  "[Note] | Unloading ui textures....",
                                  "[Note] | Ped Tasks set....editor closed", "[Note] " + dashes}));
}

// Opening, step by step: placed objects and peds go back where their records
// say, the textures are requested, the editor is idle, its prompts are made
// (hidden), every ped is stopped and reset, and the custom relationship
// groups of the last closing are removed.
TEST(EditorOpenSteps, OpeningMakesItsCallsInTheStepsOrder) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    const std::int32_t chair = scene.WorldObject(kChair, {50.0f, 50.0f, 0.0f});
    pObject::Place(chair, Vector3(1.0f, 2.0f, 3.0f), Vector3(10.0f, 20.0f, 30.0f),
                   sim::Joaat(kChair), false);
    pPed& placed = AddPed(scene, 1, 0, Vector3(4.0f, 5.0f, 6.0f));
    placed.rotation = Vector3(0.0f, 0.0f, 45.0f);
    const Handle h = placed.handle;
    scene.host.world().Find(h)->position = {70.0f, 70.0f, 0.0f}; // walked away while closed
    for (int n = 0; n < 5; ++n)
        editor.worldSettings->customGroups[n] = 900 + n; // made by the last closing
    const Handle playerPed = scene.host.world().PlayerPed();
    const std::int32_t horse = scene.host.world().CreateEntity(
        sim::EntityKind::Ped, sim::Joaat("a_c_horse_01"), {0.0f, 0.0f, 0.0f});
    scene.host.world().Find(playerPed)->setup.mount = horse; // on a horse when F5 opens
    const std::size_t from = scene.host.journal().Entries().size();

    editor.Open();

    std::vector<Call> want = {
        {"1", 0x06843DA7060A026B, {chair, 1.0f, 2.0f, 3.0f, 1, 1, 1}},
        {"1", 0x9CC8314DFEDE441E, {chair, 10.0f, 20.0f, 30.0f}},
        {"4", 0x460BC76A0E10655E, {playerPed}},
        {"4", 0x5337B721C51883A9, {playerPed, 1, 1}},
        {"5", 0xD9459157EB22C895, {}},
        {"6", 0x67C540AA08E4A6F5, {"Core_Fill_Up", "Consumption_Sounds", 1, 0}},
    };
    for (const char* dictionary :
         {"rpg_meter", "mp_lobby_textures", "generic_textures", "commonmenu", "menu_textures",
          "satchel_textures", "social_club", "persistent_assets", "inventory_items"})
        want.push_back({"7", 0xC1BA29DF5631B0F8, {dictionary, 0}});
    want.push_back({"9", 0x916ED8321F087059, {}});
    want.push_back({"9", 0xD63FE3AF9FB3D53F, {0}});
    want.push_back({"10", 0xA86D5F069399F44D, {playerPed, 0, 0}});
    const std::vector<Call> ped = {
        {"13", 0xAAA34F8A7CB32098, {h, 0, 0}},
        {"13", 0x176CECF6F920D707, {h}},
        {"13", 0x0E5173C163976E38, {h}},
        {"13", 0x71BC8E838B9C6035, {h}},
        {"13", 0x8D8ACD8388CD99CE, {h}},
        {"13", 0xDACE03C65C6666DB, {h, 0}},
        {"13", 0x8FE22675A5A45817, {h}},
        {"13", 0x4700A416E8324EF3, {h}},
        {"13", 0xF5F6378C4F3419D3, {h, 0}},
        {"13", 0x8EF6B7AC68E2F01B, {h}},
        {"13", 0x9C720776DAA43E7E, {h}},
        {"13", 0x523C79AEEFCC4A2A, {h, 10, "ALL"}},
        {"13", 0x56E3B78C5408D9F4, {h, 3}},
        {"13", 0x56E3B78C5408D9F4, {h, 0}},
        {"13", 0x56E3B78C5408D9F4, {h, 5}},
        {"13", 0x56E3B78C5408D9F4, {h, 7}},
        {"13", 0x56E3B78C5408D9F4, {h, 8}},
        {"13", 0x56E3B78C5408D9F4, {h, 9}},
        {"13", 0x1913FE4CBF41C463, {h, 171, 0}},
        {"13", 0x9CC8314DFEDE441E, {h, 0.0f, 0.0f, 45.0f}},
        {"13", 0x06843DA7060A026B, {h, 4.0f, 5.0f, 6.0f, 1, 1, 1}},
        {"13", 0xEE08C992D238C5D1, {h, 0, 0}},
        {"13", 0xF25DF915FA38C5F3, {h, 1, 1}},
    };
    want.insert(want.end(), ped.begin(), ped.end());
    for (int n = 0; n < 5; ++n)
        want.push_back({"14", 0xB6BA2444AB393DA2, {900 + n}});
    ExpectCallsInOrder(scene.host, from, want);

    EXPECT_EQ(editor.mode, ModeIdle);
    EXPECT_EQ(PromptManager::Get().storedValue, 77);
    const sim::Entity* object = scene.Entity(chair);
    EXPECT_NEAR(object->position.x, 1.0f, 1e-3f);
    EXPECT_NEAR(object->rotation.z, 30.0f, 1e-3f);
    EXPECT_NEAR(scene.Entity(h)->position.x, 4.0f, 1e-3f);
    EXPECT_NEAR(scene.Entity(h)->rotation.z, 45.0f, 1e-3f);
    const char* const ids[] = {"SelectObject", "Rotate_left",  "Rotate_right", "Place",
                               "Quick_Place",  "DeleteObject", "AcceptObject", "OutfitVariation"};
    ASSERT_EQ(PromptList.size(), std::size(ids));
    for (std::size_t i = 0; i < std::size(ids); ++i) {
        EXPECT_EQ(PromptList[i].id, ids[i]);
        const sim::Prompt* game = scene.host.prompts().Find(PromptList[i].handle);
        ASSERT_NE(game, nullptr) << ids[i];
        EXPECT_FALSE(game->visible || game->enabled) << ids[i] << " starts hidden and disabled";
    }
    EXPECT_EQ(scene.host.world().game.groups.removedRelationshipGroups,
              (std::vector<std::int32_t>{900, 901, 902, 903, 904}));
}

// A ped whose weapon the game does not report held is re-armed a frame at a
// time: each try in the steps' order, with the weapon's hash.
TEST(EditorOpenSteps, ReArmingTriesInTheStepsOrder) {
    EditorScene scene;
    const std::uint32_t revolver = sim::Joaat("WEAPON_REVOLVER_CATTLEMAN");
    pPed& armed = AddPed(scene, 0, 0, Vector3(1.0f, 1.0f, 0.0f));
    armed.Weapon = 1;
    armed.WeaponHash = static_cast<GameHash>(revolver);
    const Handle h = armed.handle;
    const int w = static_cast<int>(revolver);
    const std::size_t from = scene.host.journal().Entries().size();
    scene.TapF5();
    scene.Frames(3);
    ASSERT_EQ(Editor::Get().mode, ModeIdle);
    // Only the calls about this ped (and the weapon's query): other natives
    // of the same hashes (the player's weapon while editing) name the player.
    std::vector<Call> want = {
        {"13 check", 0x8DECB02F88F428BC, {h, w, 0, 0}},
        {"13 try", 0xEDCA14CA5199FF25, {w}},
        {"13 try", 0x5E3BDDBCB83F3D84, {h, w, 100, 1, 0, 0, 0, 0.5f, 1.0f, 0, 0, 0, 0}},
        {"13 try", 0xB282DC6EBD803C75, {h, w, 100, 1, 752097756}},
        {"13 try", 0x14E56BC5B5DB6A19, {h, w, 100}},
        {"13 try", 0xADF692B254977C0C, {h, w, 1, 0, 0, 0}},
        {"13 try", 0xADF692B254977C0C, {h, w, 1, 0, 0, 0}},
        {"13 try", 0x0725A4CCFDED9A70, {h, 1, 0, 0, 0}},
        {"13 check", 0x8DECB02F88F428BC, {h, w, 0, 0}},
    };
    std::set<std::uint64_t> named;
    for (const Call& c : want)
        named.insert(c.hash);
    std::vector<sim::JournalEntry> made;
    const auto& entries = scene.host.journal().Entries();
    for (std::size_t i = from; i < entries.size(); ++i)
        if (named.count(entries[i].hash) && !entries[i].args.empty() &&
            static_cast<Handle>(entries[i].args[0]) ==
                (entries[i].hash == 0xEDCA14CA5199FF25 ? w : h))
            made.push_back(entries[i]);
    ASSERT_EQ(made.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(made[i].hash, want[i].hash) << "call " << i;
        for (std::size_t a = 0; a < want[i].args.size() && a < made[i].args.size(); ++a)
            EXPECT_TRUE(want[i].args[a].Matches(made[i].args[a])) << "call " << i << " arg " << a;
    }
    EXPECT_GT(made.back().frame, made.front().frame) << "the second check is a frame later";
    EXPECT_TRUE(scene.Entity(h)->setup.weaponAmmo.count(revolver));
}

// With a spawn point set and the player on a horse, closing moves the horse
// (and the player on it) to the spawn point, not the player's ped.
TEST(EditorCloseSteps, AMountedPlayerIsCarriedToTheSpawnPointByTheMount) {
    EditorScene scene;
    Editor& editor = Editor::Get();
    sim::World& world = scene.host.world();
    const Handle playerPed = world.PlayerPed();
    const std::int32_t horse =
        world.CreateEntity(sim::EntityKind::Ped, sim::Joaat("a_c_horse_01"), {1, 1, 0});
    world.Find(playerPed)->setup.mount = horse;
    editor.spawnSet = true;
    editor.worldSettings->spawnPosition = Vector3(-20.0f, 30.0f, 1.0f);
    scene.TapF5();
    const std::size_t from = scene.host.journal().Entries().size();
    editor.Close();
    ExpectCallsInOrder(scene.host, from,
                       {{"8", 0x460BC76A0E10655E, {playerPed}},
                        {"8", 0xE7E11B8DCBED1058, {playerPed}},
                        {"8", 0x06843DA7060A026B, {horse, -20.0f, 30.0f, 1.0f, 0, 0, 0}}});
    editor.spawnSet = false;
}
