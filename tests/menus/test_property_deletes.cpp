// Deleting the selected entity from its property menu: the entity leaves the
// game, its record its list, and the menus close down to where it was chosen
// from, never past the main menu.
#include "tests/menus/PropsScene.h"

#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "editor_state/Effect.h"
#include "editor_state/Vehicle.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "ui/InputState.h"

#include <gtest/gtest.h>

using menutest::Kind;
using menutest::PropsScene;

namespace {

struct DeleteCase {
    const char* name;
    Kind kind;
    const char* row;
    void (*check)(PropsScene&, std::int32_t);
};

std::ostream& operator<<(std::ostream& out, const DeleteCase& c) {
    return out << c.name;
}

const DeleteCase kDeletes[] = {
    {"PlacedObject", Kind::Object, "Delete Item",
     [](PropsScene& scene, std::int32_t h) {
         EXPECT_TRUE(PlacedObjects.empty());
         EXPECT_EQ(scene.Entity(h), nullptr);
         EXPECT_TRUE(DeletedObjects.empty()) << "the map placed it: nothing to remember";
         EXPECT_EQ(Editor::Get().selectedObject, 0);
     }},
    {"WorldObject", Kind::WorldObject, "Delete Item",
     [](PropsScene& scene, std::int32_t h) {
         EXPECT_EQ(scene.Entity(h), nullptr);
         ASSERT_EQ(DeletedObjects.size(), 1u) << "the map removes it from now on";
         EXPECT_EQ(static_cast<std::uint32_t>(DeletedObjects[0].model),
                   sim::Joaat(menutest::kChairModel));
         EXPECT_NEAR(DeletedObjects[0].position.x, menutest::kObjectAt.x, 1e-4f);
         EXPECT_NEAR(DeletedObjects[0].position.y, menutest::kObjectAt.y, 1e-4f);
     }},
    {"Pickup", Kind::Pickup, "Delete pickup",
     [](PropsScene& scene, std::int32_t h) {
         EXPECT_TRUE(Editor::Get().pickups.empty());
         EXPECT_EQ(scene.Entity(h), nullptr);
         EXPECT_TRUE(scene.host.blips().blips.empty()) << "its blip goes with it";
         EXPECT_EQ(Editor::Get().selectedObject, 0);
     }},
    {"Effect", Kind::Effect, "Delete effect",
     [](PropsScene& scene, std::int32_t h) {
         EXPECT_TRUE(PlacedEffects.empty());
         EXPECT_TRUE(scene.host.world().game.particles.effects.at(h).stopped);
         EXPECT_TRUE(scene.host.world().game.particles.effects.at(h).removed)
             << "the particle effect is removed too";
     }},
    {"Light", Kind::Light, "Delete light",
     [](PropsScene&, std::int32_t) { EXPECT_TRUE(PlacedLights.empty()); }},
    {"Vehicle", Kind::Vehicle, "Delete Vehicle",
     [](PropsScene& scene, std::int32_t h) {
         EXPECT_TRUE(PlacedVehicles.empty());
         EXPECT_EQ(scene.Entity(h), nullptr);
         EXPECT_EQ(Editor::Get().selectedVehicle, 0);
     }},
};

class PropertyDelete : public testing::TestWithParam<DeleteCase> {};

// Selected from the main menu (the crosshair, or an effect or light started
// there): only the property menu closes.
TEST_P(PropertyDelete, RemovesTheEntityAndClosesOnlyItsMenu) {
    const DeleteCase& c = GetParam();
    PropsScene scene;
    const std::int32_t handle = scene.MakeAndOpen(c.kind);
    if (c.kind == Kind::Pickup) {
        scene.Choose("Blip");
        scene.Press(uitest::kVkRight); // a blip to be removed with it
        ASSERT_EQ(scene.host.blips().blips.size(), 1u);
    }
    scene.Choose(c.row);
    scene.Frames(2);
    c.check(scene, handle);
    Editor& editor = Editor::Get();
    EXPECT_EQ(editor.mode, ModeIdle);
    EXPECT_FALSE(editor.propertyMenuOpen.object || editor.propertyMenuOpen.pickup ||
                 editor.propertyMenuOpen.effect || editor.propertyMenuOpen.light ||
                 editor.propertyMenuOpen.vehicle);
    ASSERT_EQ(scene.manager.Stack().size(), 1u) << "the main menu stays";
    EXPECT_EQ(scene.TopTitle(), "Kestrin");
}

INSTANTIATE_TEST_SUITE_P(Kinds, PropertyDelete, testing::ValuesIn(kDeletes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyDelete, OutsideTheObjectModesLogsAndDeletesNothing) {
    PropsScene scene;
    const std::int32_t handle = scene.MakeAndOpen(Kind::Object);
    scene.Highlight("Delete Item");
    Editor::Get().mode = ModePed;              // no object selected any more
    Editor::Get().propertyMenuOpen.ped = true; // and no "Edit Ped" opening over it
    scene.Press(uitest::kVkReturn);
    EXPECT_NE(scene.Entity(handle), nullptr);
    EXPECT_EQ(PlacedObjects.size(), 1u);
    bool logged = false;
    for (const std::string& line : scene.host.LogLines())
        logged |=
            line.find("Tried to delete an object in a invalid editor state") != std::string::npos;
    EXPECT_TRUE(logged);
}

// Three vehicles; the second is chosen from "Edit Vehicle" and deleted: the
// other two stay, and the stale list closes with the property menu.
TEST(PropertyDelete, AVehicleChosenFromTheListTakesTheListWithIt) {
    PropsScene scene;
    const std::int32_t first = scene.Make(Kind::Vehicle);
    const std::int32_t second = scene.Make(Kind::Vehicle);
    const std::int32_t third = scene.Make(Kind::Vehicle);
    scene.host.world().Find(second)->position = {50.0f, 60.0f, 2.0f};
    PlacedVehicles[1].position = Vector3(50.0f, 60.0f, 2.0f);
    scene.Choose("New map");
    scene.Choose("Place / Modify vehicles");
    scene.Choose("Edit Vehicle");
    ASSERT_EQ(scene.TopTitle(), "Edit vehicle");
    ASSERT_EQ(scene.TopRows(), 3);
    scene.Choose(std::to_string(second));
    Editor& editor = Editor::Get();
    EXPECT_EQ(editor.mode, ModeVehicle);
    EXPECT_EQ(editor.selectedVehicle, second);
    const sim::Camera* camera = scene.host.cameras().Find(editor.cameraHandle);
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->position.x, 54.0f, 1e-4f);
    EXPECT_NEAR(camera->position.y, 64.0f, 1e-4f);
    EXPECT_NEAR(camera->position.z, 7.0f, 1e-4f);
    EXPECT_NEAR(camera->rotation.z, 135.0f, 1e-3f) << "aimed at the vehicle";
    EXPECT_LT(camera->rotation.x, 0.0f) << "looking down on it";
    ASSERT_EQ(scene.TopTitle(), "Vehicle");

    scene.Choose("Delete Vehicle");
    scene.Frames(2);
    ASSERT_EQ(PlacedVehicles.size(), 2u);
    EXPECT_EQ(PlacedVehicles[0].handle, first);
    EXPECT_EQ(PlacedVehicles[1].handle, third);
    EXPECT_EQ(scene.Entity(second), nullptr);
    EXPECT_NE(scene.Entity(first), nullptr);
    EXPECT_NE(scene.Entity(third), nullptr);
    EXPECT_EQ(scene.TopTitle(), "Vehicle") << "back on the vehicle hub";
    EXPECT_EQ(scene.manager.Stack().size(), 3u);
}

TEST(PropertyDelete, AnEffectChosenFromTheListTakesTheListWithIt) {
    PropsScene scene;
    const std::int32_t effect = scene.Make(Kind::Effect);
    Editor& editor = Editor::Get();
    editor.mode = ModeIdle; // accepted earlier
    PlacedEffects[0].position = Vector3(5.0f, 6.0f, 7.0f);
    scene.Frames(1);
    scene.Choose("New map");
    scene.Choose("Place / Modify effects");
    scene.Choose("Edit effects");
    ASSERT_EQ(scene.TopRows(), 1);
    scene.Choose(std::to_string(effect));
    EXPECT_EQ(editor.mode, ModeEffect);
    const sim::Camera* camera = scene.host.cameras().Find(editor.cameraHandle);
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(camera->position.y, 1.0f, 1e-4f);
    EXPECT_NEAR(camera->position.z, 12.0f, 1e-4f);
    EXPECT_NEAR(camera->rotation.z, -45.0f, 1e-3f) << "aimed at the effect";
    EXPECT_NEAR(camera->rotation.x, -35.264f, 1e-2f);
    ASSERT_EQ(scene.TopTitle(), "Effect");
    scene.Choose("Delete effect");
    scene.Frames(2);
    EXPECT_TRUE(PlacedEffects.empty());
    EXPECT_EQ(scene.manager.Stack().size(), 3u) << "the effects hub is on top again";
    EXPECT_EQ(scene.TopRows(), 3);
}

// The editor's delete prompt on an effect just started closes its "Effect"
// menu and leaves the player in the menu the effect was chosen from (`from`,
// at the stack's `depth`).
void DeleteTheChosenEffectByPrompt(PropsScene& scene, const char* from, std::size_t depth) {
    ASSERT_EQ(scene.TopTitle(), from);
    ASSERT_EQ(scene.manager.Stack().size(), depth);
    scene.Choose("Sparks");
    scene.Frames(2);
    ASSERT_EQ(Editor::Get().mode, ModeEffect);
    ASSERT_EQ(scene.TopTitle(), "Effect");
    ASSERT_EQ(PlacedEffects.size(), 1u);
    scene.host.HoldControl("INPUT_FRONTEND_DELETE", 150);
    scene.Frames(2);
    EXPECT_TRUE(PlacedEffects.empty());
    EXPECT_EQ(Editor::Get().mode, ModeIdle);
    EXPECT_EQ(scene.TopTitle(), from);
    EXPECT_EQ(scene.manager.Stack().size(), depth);
    EXPECT_EQ(scene.TopRows(), 4) << "every effect of the catalogue";
}

TEST(PropertyDelete, TheEffectDeletePromptLeavesThePlayerInTheEffectCatalogue) {
    PropsScene scene;
    scene.Choose("New map");
    scene.Choose("Place / Modify effects");
    scene.Choose("Place new effect at pos");
    DeleteTheChosenEffectByPrompt(scene, "Effects", 4u);
}

// Search results opened over the main menu: a fixed count of closing menus
// would reach the main menu itself.
TEST(PropertyDelete, TheEffectDeletePromptLeavesThePlayerInTheSearchResults) {
    PropsScene scene;
    scene.host.KeyDown(uitest::kVkTab);
    scene.Frames(2);
    scene.host.KeyUp(uitest::kVkTab);
    scene.Frames(1);
    for (int i = 0; i < 3; ++i) // "Search Effects"
        scene.Tap(uitest::kVkRight);
    scene.Tap(uitest::kVkReturn); // an empty query finds every effect
    scene.Frames(2);
    // The Return that confirmed the search may not choose a row: the first
    // press after it only ends the busy flag.
    if (EditorUI::InputState::Get().Busy())
        scene.Press(uitest::kVkReturn);
    DeleteTheChosenEffectByPrompt(scene, "Results", 2u);
}

} // namespace

namespace {

// The editor's own delete prompt on a pickup with a blip: the blip goes too.
TEST(PropertyDelete, ThePromptDeleteOfAPickupTakesItsBlip) {
    PropsScene scene;
    const std::int32_t pickup = scene.MakeAndOpen(Kind::Pickup);
    scene.Choose("Blip");
    scene.Press(uitest::kVkRight);
    ASSERT_EQ(scene.host.blips().blips.size(), 1u);
    scene.host.HoldControl("INPUT_FRONTEND_DELETE", 130);
    scene.Frames(2);
    EXPECT_TRUE(Editor::Get().pickups.empty());
    EXPECT_EQ(scene.Entity(pickup), nullptr);
    EXPECT_TRUE(scene.host.blips().blips.empty());
    EXPECT_EQ(scene.TopTitle(), "Kestrin");
}

} // namespace
