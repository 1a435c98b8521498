// The "Peds" hub's rows for all placed peds: the list that opens a ped's
// "Edit Ped", deleting them all, and what becomes of a selected ped when
// another model is chosen; the ped menus are built once per opening and
// released when they leave the stack.
#include "tests/menus/PedMenuScene.h"

#include "catalogues/PedCategories.h"
#include "editor_state/Editor.h"
#include "host/Vector3.h"
#include "menus/PlacedPedsMenu.h"
#include "menus/SelectEntries.h"

#include <gtest/gtest.h>

using menutest::PedMenuScene;

namespace {

void OpenPedsHub(PedMenuScene& scene) {
    scene.Choose("New map");
    scene.Choose("Place / Modify peds");
    ASSERT_EQ(scene.TopTitle(), "Peds");
}

std::size_t GamePeds(PedMenuScene& scene) {
    std::size_t n = 0;
    for (const auto& [handle, e] : scene.host.world().Entities())
        n += e.kind == sim::EntityKind::Ped && handle != scene.host.world().PlayerPed() ? 1 : 0;
    return n;
}

TEST(PlacedPedsList, ListsThePedsByHandleAndOpensTheChosenPedsMenu) {
    PedMenuScene scene;
    std::vector<Handle> peds;
    for (int i = 0; i < 3; ++i) {
        peds.push_back(scene.PlacePed());
        scene.Accept();
    }
    OpenPedsHub(scene);
    scene.Choose("Edit peds");
    ASSERT_EQ(scene.TopTitle(), "Edit ped");
    EXPECT_EQ(scene.Captions(),
              (std::vector<std::string>{std::to_string(peds[0]), std::to_string(peds[1]),
                                        std::to_string(peds[2])}));

    const pPed& chosen = scene.Record(peds[1]);
    const Vector3 at = chosen.position;
    scene.Choose(std::to_string(peds[1]));
    Editor& editor = Editor::Get();
    EXPECT_EQ(editor.mode, ModePed);
    EXPECT_EQ(editor.selectedPed, peds[1]);
    ASSERT_EQ(scene.TopTitle(), "Edit Ped");
    const auto& stack = scene.manager.Stack();
    ASSERT_GE(stack.size(), 2u);
    EXPECT_EQ(stack[stack.size() - 2]->TitleCaption(), "Edit ped");
    const sim::Camera* camera = scene.host.cameras().Find(editor.cameraHandle);
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->position.x, at.x + 1.0f, 1e-3f);
    EXPECT_NEAR(camera->position.y, at.y + 1.0f, 1e-3f);
    EXPECT_NEAR(camera->position.z, at.z + 2.0f, 1e-3f);
    EXPECT_NEAR(camera->rotation.z, 135.0f, 0.5f) << "looking back at the ped";
    EXPECT_LT(camera->rotation.x, 0.0f);

    // The menu acts on the chosen ped, and the main loop builds no second one.
    scene.PressOn("Set Group", uitest::kVkRight);
    EXPECT_EQ(scene.Record(peds[1]).Group, 1);
    EXPECT_EQ(scene.Record(peds[0]).Group, 0);
    std::size_t editPedMenus = 0;
    for (const auto& menu : scene.manager.Menus())
        editPedMenus += menu->TitleCaption() == "Edit Ped" ? 1 : 0;
    EXPECT_EQ(editPedMenus, 1u);
}

// A ped opened from "Edit peds" and deleted, by the menu's "Delete ped" or
// by the delete prompt, takes the list with it: no row is left naming it.
void DeleteTheChosenPed(bool byPrompt) {
    PedMenuScene scene;
    std::vector<Handle> peds;
    for (int i = 0; i < 2; ++i) {
        peds.push_back(scene.PlacePed());
        scene.Accept();
    }
    OpenPedsHub(scene);
    scene.Choose("Edit peds");
    scene.Choose(std::to_string(peds[0]));
    ASSERT_EQ(scene.TopTitle(), "Edit Ped");
    if (byPrompt)
        scene.host.HoldControl("INPUT_FRONTEND_DELETE", 150);
    else
        scene.Choose("Delete ped");
    scene.Frames(2);
    ASSERT_EQ(PlacedPeds.size(), 1u);
    EXPECT_EQ(PlacedPeds[0].handle, peds[1]);
    EXPECT_EQ(Editor::Get().mode, ModeIdle);
    EXPECT_EQ(scene.TopTitle(), "Peds") << "back on the hub, the stale list closed";
    // Built again, the list names the ped that is left.
    scene.Choose("Edit peds");
    EXPECT_EQ(scene.Captions(), (std::vector<std::string>{std::to_string(peds[1])}));
}

TEST(PlacedPedsList, DeletePedClosesTheStaleListItWasChosenFrom) {
    DeleteTheChosenPed(false);
}

TEST(PlacedPedsList, TheDeletePromptClosesTheStaleListThePedWasChosenFrom) {
    DeleteTheChosenPed(true);
}

TEST(PlacedPedsList, AnEmptyListHasOnlyItsTitle) {
    PedMenuScene scene;
    scene.OpenEditor();
    OpenPedsHub(scene);
    scene.Choose("Edit peds");
    EXPECT_EQ(scene.TopTitle(), "Edit ped");
    EXPECT_EQ(scene.TopRows(), 0);
    scene.Press(uitest::kVkNumpad0);
    scene.Choose("Delete all placed peds"); // nothing to delete
    EXPECT_EQ(Editor::Get().mode, ModeIdle);
}

// With a ped selected "Edit Ped" stays on top (Back keeps it); the hub's
// rows are chosen here as from a menu below it.
TEST(PlacedPedsList, DeletingAllPedsWhileOneIsSelectedLeavesTheEditorIdle) {
    PedMenuScene scene;
    scene.PlacePed();
    scene.Accept();
    const Handle selected = scene.PlacePed();
    ASSERT_EQ(Editor::Get().mode, ModePed);
    ASSERT_EQ(Editor::Get().selectedPed, selected);
    DeleteAllPlacedPeds("Delete all placed peds").Activate();
    scene.Frames(2);
    Editor& editor = Editor::Get();
    EXPECT_TRUE(PlacedPeds.empty());
    EXPECT_EQ(GamePeds(scene), 0u);
    EXPECT_EQ(editor.mode, ModeIdle);
    EXPECT_EQ(editor.selectedPed, 0);
    EXPECT_FALSE(editor.propertyMenuOpen.ped);
    EXPECT_EQ(scene.ShownPrompts("AcceptObject"), 0u);
    EXPECT_EQ(scene.TopTitle(), "Kestrin") << "the idle editor closes \"Edit Ped\"";
}

TEST(PlacedPedsList, ChoosingAnotherModelLetsGoOfTheSelectedPedAndKeepsIt) {
    PedMenuScene scene;
    const Handle first = scene.PlacePed();
    ASSERT_EQ(Editor::Get().mode, ModePed);
    MenuPedSelect(std::string(BandPeds[0])).Activate();
    scene.Frames(2);
    Editor& editor = Editor::Get();
    EXPECT_EQ(editor.mode, ModePlacing);
    EXPECT_NE(editor.selectedPed, first);
    EXPECT_NE(scene.host.world().Find(first), nullptr) << "the placed ped stays in the world";
    EXPECT_EQ(scene.Record(first).handle, first);
    EXPECT_EQ(PlacedPeds.size(), 2u);
    // Placed, the new ped gets a menu of its own, which acts on it.
    const Handle second = editor.selectedPed;
    editor.PlacePed();
    scene.Frames(2);
    ASSERT_EQ(scene.TopTitle(), "Edit Ped");
    scene.PressOn("Set Group", uitest::kVkRight);
    EXPECT_EQ(scene.Record(second).Group, 1);
    EXPECT_EQ(scene.Record(first).Group, 0);
}

TEST(EditPedMenus, AreBuiltOncePerOpeningAndReleasedOffTheStack) {
    PedMenuScene scene;
    scene.OpenEditor();
    const std::size_t baseline = scene.manager.Menus().size();
    for (int opening = 0; opening < 3; ++opening) {
        scene.PlacePed();
        scene.Frames(3);
        // "Edit Ped" with "Emotions", "Ped Outfit", its 13 menus and "Face
        // Features".
        EXPECT_EQ(scene.manager.Menus().size(), baseline + 17) << "opening " << opening;
        scene.Accept();
        scene.Frames(2);
        EXPECT_EQ(scene.TopTitle(), "Kestrin");
        EXPECT_EQ(scene.manager.Menus().size(), baseline) << "released after " << opening;
    }
}

} // namespace
