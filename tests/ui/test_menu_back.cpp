// The Back key (keypad 0) by editor mode and placing kind.
#include "tests/ui/UiScene.h"

#include "editor/EditorDeletes.h"
#include "editor_state/Editor.h"
#include "entities/pPed.h"
#include "host/PromptManager.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace {

const char* const kPlacementPrompts[] = {"Quick_Place", "Rotate_left", "Rotate_right", "Place"};

bool PromptShown(sim::Host& host, const std::string& id) {
    for (const Prompt& p : PromptList)
        if (p.id == id)
            if (const sim::Prompt* game = host.prompts().Find(p.handle))
                return game->visible && game->enabled;
    return false;
}

struct BackCase {
    int mode;
    int placingKind;
    const char* topTitle;
    bool pops;
    int modeAfter;
    bool hidesPlacementPrompts;
};

class MenuBack : public testing::TestWithParam<BackCase> {};

TEST_P(MenuBack, FollowsTheRuleOfTheEditorMode) {
    const BackCase& c = GetParam();
    UiScene scene;
    // Placements are cancelled by the editor's own canceller, as the main
    // loop sets it.
    scene.manager.cancelPlacement = CancelPlacement;
    const std::int32_t objectPreview =
        scene.host.world().CreateEntity(sim::EntityKind::Object, 0x1111, {1.0f, 0.0f, 0.0f});
    const std::int32_t pickupPreview =
        scene.host.world().CreateEntity(sim::EntityKind::Pickup, 0x2222, {2.0f, 0.0f, 0.0f});
    for (const char* id : kPlacementPrompts)
        PromptManager::Get().Create("INPUT_JUMP", id, 0, true, true, id, 0);
    scene.manager.OpenMenu(scene.ListMenu("Below", 1));
    scene.manager.OpenMenu(scene.ListMenu(c.topTitle, 3));
    Editor& editor = Editor::Get();
    editor.mode = static_cast<EditorMode>(c.mode);
    // The stand-in top menu is the selection's property menu.
    editor.propertyMenuOpen = {true, true, true, true, true, true};
    editor.placingKind = static_cast<PlacingKind>(c.placingKind);
    editor.objectPreview = objectPreview;
    editor.pickupPreview = pickupPreview;
    // The property menu on top was opened for the selection.
    editor.propertyMenuOpen.ped = true;

    scene.Tap(kVkNumpad0);

    EXPECT_EQ(scene.manager.Stack().size(), c.pops ? 1u : 2u);
    EXPECT_EQ(scene.Screen().menu.title, c.pops ? "Below" : c.topTitle);
    EXPECT_EQ(editor.mode, c.modeAfter);
    // With a selection (modes 4 to 9) the editor's own frame step sets the
    // prompts every frame; Back leaves them to it.
    if (c.mode <= ModePlacing) {
        for (const char* id : kPlacementPrompts)
            EXPECT_EQ(PromptShown(scene.host, id), !c.hidesPlacementPrompts) << id;
    }
    const bool cancelsObject = c.mode == 3 && c.placingKind == 0;
    const bool cancelsPickup = c.mode == 3 && c.placingKind == 1;
    // An object selection is no preview: the object step lets go of it.
    const bool objectSelected = c.mode == ModeObject;
    EXPECT_EQ(editor.objectPreview, cancelsObject || objectSelected ? 0 : objectPreview);
    EXPECT_EQ(editor.pickupPreview, cancelsPickup ? 0 : pickupPreview);
    // A cancelled preview leaves the game; the other stays.
    EXPECT_EQ(scene.host.world().Find(objectPreview) == nullptr, cancelsObject);
    EXPECT_EQ(scene.host.world().Find(pickupPreview) == nullptr, cancelsPickup);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MenuBack,
    testing::Values(
        // Placing: cancelled in place, no menu popped.
        BackCase{3, 0, "Objects", false, 2, true}, BackCase{3, 1, "Pickups", false, 2, true},
        BackCase{3, 2, "Peds", false, 2, true}, BackCase{3, 3, "Effects", false, 2, true},
        BackCase{3, 4, "Lights", false, 2, true}, BackCase{3, 6, "Vehicles", false, 2, true},
        // A selection stays, with its menu.
        BackCase{4, 0, "Object", false, 4, false}, BackCase{5, 0, "Light", false, 5, false},
        BackCase{6, 0, "Effect", false, 6, false},
        // Otherwise the top menu closes, except the main menu and "Edit Ped".
        BackCase{2, 0, "Place objects", true, 2, false}, BackCase{2, 0, "Kestrin", false, 2, false},
        BackCase{1, 0, "Edit Ped", false, 1, false}, BackCase{7, 0, "Edit Ped", false, 7, false},
        BackCase{7, 0, "Ped Outfit", true, 7, false}, BackCase{8, 0, "Vehicle", true, 8, false},
        BackCase{9, 0, "Pickup", true, 9, false}, BackCase{0, 0, "Other", true, 0, false},
        BackCase{1, 0, "Other", true, 1, false}),
    [](const testing::TestParamInfo<BackCase>& info) {
        std::string title = info.param.topTitle;
        std::erase(title, ' ');
        return "Mode" + std::to_string(info.param.mode) + "Kind" +
               std::to_string(info.param.placingKind) + title;
    });

// The editor placing `ped` under the ped catalogue's list.
Editor& PlacingPedUnderTheList(UiScene& scene, std::int32_t ped) {
    scene.manager.OpenMenu(scene.ListMenu("Peds", 3));
    Editor& editor = Editor::Get();
    editor.mode = ModePlacing;
    editor.placingKind = PlacingPed;
    editor.selectedPed = ped;
    return editor;
}

TEST(MenuBackPed, CancellingAPedPlacementDeletesThePreviewPed) {
    UiScene scene;
    scene.manager.cancelPlacement = CancelPlacement;
    const std::int32_t ped =
        scene.host.world().CreateEntity(sim::EntityKind::Ped, 0x1234, {1.0f, 2.0f, 3.0f});
    Editor& editor = PlacingPedUnderTheList(scene, ped);
    scene.Tap(kVkNumpad0);
    EXPECT_EQ(scene.host.world().Find(ped), nullptr);
    EXPECT_EQ(editor.selectedPed, 0);
    EXPECT_EQ(editor.mode, 2);
}

// Back while placing a ped removes every record with the preview's handle,
// not only the first, each with its rope; a ped of its own between them
// stays.
TEST(MenuBackPed, CancellingAPedPlacementRemovesEveryRecordOfThePreviewPed) {
    UiScene scene;
    scene.manager.cancelPlacement = CancelPlacement;
    sim::World& world = scene.host.world();
    const std::int32_t ped = world.CreateEntity(sim::EntityKind::Ped, 0x1234, {1.0f, 2.0f, 3.0f});
    const std::int32_t other = world.CreateEntity(sim::EntityKind::Ped, 0x1234, {5.0f, 2.0f, 3.0f});
    for (const std::int32_t h : {ped, other, ped}) {
        pPed record;
        record.handle = h;
        PlacedPeds.push_back(record);
    }
    PlacedPeds[2].SetAnklecuffed(true);
    const std::int32_t rope = PlacedPeds[2].rope;
    ASSERT_EQ(scene.host.ropes().count(rope), 1u);
    Editor& editor = PlacingPedUnderTheList(scene, ped);

    scene.Tap(kVkNumpad0);

    ASSERT_EQ(PlacedPeds.size(), 1u) << "both records of the preview are gone";
    EXPECT_EQ(PlacedPeds[0].handle, other);
    EXPECT_TRUE(PlacedPeds.IndexAgrees());
    EXPECT_EQ(world.Find(ped), nullptr);
    EXPECT_NE(world.Find(other), nullptr);
    EXPECT_EQ(scene.host.ropes().count(rope), 0u) << "the second record's rope goes too";
    EXPECT_EQ(editor.selectedPed, 0);
    EXPECT_EQ(editor.mode, ModeIdle);
    EXPECT_EQ(scene.manager.Stack().size(), 1u) << "no menu popped";
}

// Without the editor's canceller nothing here can delete a preview: Back
// leaves the placement, its preview and its prompts as they are.
TEST(MenuBackHook, WithoutACancellerBackLeavesThePlacementAsItIs) {
    UiScene scene;
    for (const char* id : kPlacementPrompts)
        PromptManager::Get().Create("INPUT_JUMP", id, 0, true, true, id, 0);
    const std::int32_t preview =
        scene.host.world().CreateEntity(sim::EntityKind::Object, 0x1111, {1.0f, 0.0f, 0.0f});
    scene.manager.OpenMenu(scene.ListMenu("Objects", 3));
    Editor& editor = Editor::Get();
    editor.mode = ModePlacing;
    editor.placingKind = PlacingObject;
    editor.objectPreview = preview;
    scene.Tap(kVkNumpad0);
    EXPECT_EQ(editor.mode, ModePlacing);
    EXPECT_EQ(editor.objectPreview, preview);
    EXPECT_NE(scene.host.world().Find(preview), nullptr);
    EXPECT_EQ(scene.manager.Stack().size(), 1u);
    for (const char* id : kPlacementPrompts)
        EXPECT_TRUE(PromptShown(scene.host, id)) << id;
}

TEST(MenuBackHook, TheCancellerSetDecides) {
    for (const bool cancels : {true, false}) {
        UiScene scene;
        scene.manager.OpenMenu(scene.ListMenu("Objects", 3));
        Editor& editor = Editor::Get();
        editor.mode = ModePlacing;
        editor.placingKind = PlacingObject;
        editor.objectPreview = 11;
        int calls = 0;
        scene.manager.cancelPlacement = [&](Editor& e) {
            ++calls;
            EXPECT_EQ(&e, &editor);
            return cancels;
        };
        scene.Tap(kVkNumpad0);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(editor.objectPreview, 11) << "only the canceller set ran";
        EXPECT_EQ(editor.mode, cancels ? 2 : 3);
        EXPECT_EQ(scene.manager.Stack().size(), 1u);
    }
}

} // namespace
