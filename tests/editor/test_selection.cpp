// Selecting by the crosshair and "SelectObject", accepting, deleting and
// Ctrl+C copying, the radial "Delete" and the deleted-objects upkeep.
#include "tests/editor/EditorScene.h"

#include "editor/FreeCamera.h"
#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "host/PromptManager.h"
#include "host/Ticks.h"
#include "ui/InputState.h"

#include <gtest/gtest.h>

using namespace edtest;

namespace {

constexpr sim::Vec3 kEye{5.0f, -10.0f, 10.0f};
constexpr sim::Vec3 kGroundPoint{5.0f, 0.0f, 0.0f};

// Puts one entity of each kind the map can place under the crosshair.
enum class Kind { PlacedObject, WorldObject, PlacedPed, UnplacedPed, PlacedVehicle, Pickup };

std::int32_t PutUnderCrosshair(EditorScene& scene, Kind kind) {
    Editor& editor = Editor::Get();
    sim::World& world = scene.host.world();
    switch (kind) {
    case Kind::PlacedObject: {
        const std::int32_t h = scene.WorldObject(kChair, kGroundPoint);
        pObject::Place(h, Vector3(5, 0, 0), Vector3(), sim::Joaat(kChair), false);
        return h;
    }
    case Kind::WorldObject:
        return scene.WorldObject(kBarrel, kGroundPoint);
    case Kind::PlacedPed:
    case Kind::UnplacedPed: {
        const std::int32_t h =
            world.CreateEntity(sim::EntityKind::Ped, sim::Joaat(kPedModel), kGroundPoint);
        if (kind == Kind::PlacedPed) {
            pPed ped;
            ped.handle = h;
            PlacedPeds.push_back(ped);
        }
        return h;
    }
    case Kind::PlacedVehicle: {
        const std::int32_t h =
            world.CreateEntity(sim::EntityKind::Vehicle, sim::Joaat(kWagon), kGroundPoint);
        Vehicle v;
        v.handle = h;
        PlacedVehicles.push_back(v);
        return h;
    }
    case Kind::Pickup: {
        const std::int32_t h =
            world.CreateEntity(sim::EntityKind::Pickup, sim::Joaat("p_apple01x"), kGroundPoint);
        auto pickup = std::make_unique<PickupObject>();
        pickup->handle = h;
        editor.pickups.push_back(std::move(pickup));
        return h;
    }
    }
    return 0;
}

struct SelectCase {
    Kind kind;
    EditorMode mode;
};

class Selecting : public testing::TestWithParam<SelectCase> {};

} // namespace

TEST_P(Selecting, TheCrosshairAndSelectObjectOpenTheKindsMode) {
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    const std::int32_t target = PutUnderCrosshair(scene, GetParam().kind);
    scene.Frames(1);
    EXPECT_EQ(scene.ShownPrompts("SelectObject"), 1u);
    scene.Hold("INPUT_JUMP", 80);
    EXPECT_EQ(Editor::Get().mode, GetParam().mode);
    if (GetParam().mode == ModeObject || GetParam().mode == ModePickup) {
        EXPECT_EQ(Editor::Get().selectedObject, target);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, Selecting,
                         testing::Values(SelectCase{Kind::PlacedObject, ModeObject},
                                         SelectCase{Kind::WorldObject, ModeObject},
                                         SelectCase{Kind::PlacedPed, ModePed},
                                         SelectCase{Kind::UnplacedPed, ModeIdle},
                                         SelectCase{Kind::PlacedVehicle, ModeVehicle},
                                         SelectCase{Kind::Pickup, ModePickup}));

TEST(SelectedObject, DeleteRemovesAPlacedObjectAndItsRecordWithoutADeletedObject) {
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    const std::int32_t h = PutUnderCrosshair(scene, Kind::PlacedObject);
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 80);
    ASSERT_EQ(Editor::Get().mode, ModeObject);
    scene.Hold("INPUT_FRONTEND_DELETE", 130);
    EXPECT_EQ(scene.Entity(h), nullptr);
    EXPECT_TRUE(PlacedObjects.empty());
    EXPECT_TRUE(DeletedObjects.empty());
    EXPECT_EQ(Editor::Get().mode, ModeIdle);
}

TEST(SelectedObject, AWorldObjectDeletedStaysGoneButNoPlacedObjectIsEverRemoved) {
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    const std::int32_t h = PutUnderCrosshair(scene, Kind::WorldObject);
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 80);
    scene.StandInPropertyMenu("Object");
    scene.Hold("INPUT_FRONTEND_DELETE", 130);
    EXPECT_EQ(scene.Entity(h), nullptr);
    ASSERT_EQ(DeletedObjects.size(), 1u);
    EXPECT_EQ(static_cast<std::uint32_t>(DeletedObjects[0].model), sim::Joaat(kBarrel));
    ASSERT_EQ(Editor::Get().mode, ModeIdle);

    // The world brings it back: the upkeep removes it within 200 ms.
    const std::int32_t back = scene.WorldObject(kBarrel, {5.2f, 0.0f, 0.0f});
    scene.Wait(250);
    EXPECT_EQ(scene.Entity(back), nullptr);

    // With the editor closed, every 900 ms and within 2.5 of the point.
    scene.TapF5();
    ASSERT_TRUE(Editor::Get().IsClosed());
    const std::int32_t again = scene.WorldObject(kBarrel, {7.0f, 0.0f, 0.0f});
    scene.Wait(1000);
    EXPECT_EQ(scene.Entity(again), nullptr);

    // A barrel the map places there is the map's own and stays, closed or open.
    const std::int32_t mine = scene.WorldObject(kBarrel, {5.1f, 0.0f, 0.0f});
    pObject::Place(mine, Vector3(5.1f, 0, 0), Vector3(), sim::Joaat(kBarrel), false);
    scene.Wait(1000);
    EXPECT_NE(scene.Entity(mine), nullptr);
    scene.TapF5();
    ASSERT_TRUE(Editor::Get().IsOpen());
    scene.Wait(250);
    EXPECT_NE(scene.Entity(mine), nullptr);
}

TEST(SelectedObject, AcceptingAWorldObjectLogsAndChangesNothing) {
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    const std::int32_t h = PutUnderCrosshair(scene, Kind::WorldObject);
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 80);
    scene.Hold("INPUT_ATTACK", 80);
    EXPECT_EQ(Editor::Get().mode, ModeIdle);
    EXPECT_NE(scene.Entity(h), nullptr);
    const auto lines = scene.host.LogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "[Error] Selected entity id did not exist in the placed list"),
              lines.end());
}

TEST(SelectedObject, CtrlCStartsPlacingACopyWithTheObjectsModelAndRotation) {
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    const std::int32_t h = PutUnderCrosshair(scene, Kind::PlacedObject);
    scene.host.world().Find(h)->rotation = {0.0f, 0.0f, 33.0f};
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 80);
    scene.CtrlC();
    Editor& editor = Editor::Get();
    EXPECT_EQ(editor.mode, ModePlacing);
    ASSERT_NE(editor.objectPreview, 0);
    EXPECT_NE(editor.objectPreview, h);
    EXPECT_EQ(scene.Entity(editor.objectPreview)->model, sim::Joaat(kChair));
    EXPECT_NEAR(scene.Entity(editor.objectPreview)->rotation.z, 33.0f, 1.5f);
    EXPECT_NE(scene.Entity(h), nullptr) << "the original stays";
}

TEST(SelectedPed, DeleteAndCopy) {
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    Editor& editor = Editor::Get();
    const std::int32_t h = PutUnderCrosshair(scene, Kind::PlacedPed);
    PlacedPeds[0].Hash = static_cast<GameHash>(sim::Joaat(kPedModel));
    PlacedPeds[0].Task = 3;
    PlacedPeds[0].Scenario = "WORLD_HUMAN_SMOKE";
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 80);
    ASSERT_EQ(editor.mode, ModePed);
    scene.StandInPropertyMenu("Edit Ped");
    scene.CtrlC();
    ASSERT_EQ(editor.mode, ModePlacing);
    ASSERT_EQ(PlacedPeds.size(), 2u);
    EXPECT_EQ(PlacedPeds[1].handle, editor.selectedPed);
    EXPECT_EQ(PlacedPeds[1].Task, 3);
    EXPECT_EQ(PlacedPeds[1].Scenario, "WORLD_HUMAN_SMOKE");
    scene.Hold("INPUT_JUMP", 50);
    EXPECT_EQ(editor.mode, ModePed);
    scene.StandInPropertyMenu("Edit Ped");
    scene.Hold("INPUT_FRONTEND_DELETE", 130);
    EXPECT_EQ(editor.mode, ModeIdle);
    ASSERT_EQ(PlacedPeds.size(), 1u);
    EXPECT_EQ(PlacedPeds[0].handle, h);
}

TEST(RadialDelete, GoesThroughTheKindsDeleteSoNoRecordKeepsADeadHandle) {
    for (Kind kind : {Kind::PlacedObject, Kind::PlacedPed, Kind::PlacedVehicle, Kind::Pickup}) {
        EditorScene scene;
        scene.OpenAndAim(kEye, -45.0f);
        const std::int32_t h = PutUnderCrosshair(scene, kind);
        DeleteWithTheWheel(scene);
        EXPECT_EQ(scene.Entity(h), nullptr);
        EXPECT_TRUE(PlacedObjects.empty());
        EXPECT_TRUE(PlacedPeds.empty());
        EXPECT_TRUE(PlacedVehicles.empty());
        EXPECT_TRUE(Editor::Get().pickups.empty());
        EXPECT_FALSE(EditorUI::InputState::Get().RadialMenu());
        // Clean up for the next kind in this process.
        scene.TapF5();
    }
}

// A world object removed with the wheel is recorded for the map, as the
// delete prompt records it, here at height 0 where the simulated ground is.
TEST(RadialDelete, AWorldObjectIsRecordedAsDeletedForTheMap) {
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    const std::int32_t h = PutUnderCrosshair(scene, Kind::WorldObject);
    DeleteWithTheWheel(scene, [] {});
    EXPECT_EQ(scene.Entity(h), nullptr);
    ASSERT_EQ(DeletedObjects.size(), 1u);
    EXPECT_EQ(static_cast<std::uint32_t>(DeletedObjects[0].model), sim::Joaat(kBarrel));
    EXPECT_NEAR(DeletedObjects[0].position.x, kGroundPoint.x, 1e-3f);
    EXPECT_EQ(DeletedObjects[0].position.z, 0.0f);
    EXPECT_FALSE(EditorUI::InputState::Get().RadialMenu());
}

// The wheel deletes the entity it was opened over, not what stands under the
// crosshair when look-behind is let go (a ped walked into the line).
TEST(RadialDelete, TheWheelsOwnEntityGoesNotWhatStandsInTheLineAtTheEnd) {
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    const std::int32_t barrel = PutUnderCrosshair(scene, Kind::WorldObject);
    std::int32_t ped = 0;
    DeleteWithTheWheel(scene, [&] {
        scene.host.world().Find(barrel)->position = {40.0f, 5.0f, 0.0f};
        ped = PutUnderCrosshair(scene, Kind::PlacedPed);
    });
    EXPECT_EQ(scene.Entity(barrel), nullptr);
    ASSERT_EQ(DeletedObjects.size(), 1u);
    EXPECT_NEAR(DeletedObjects[0].position.x, 40.0f, 1e-3f) << "where the barrel was deleted";
    EXPECT_NE(scene.Entity(ped), nullptr) << "the ped in the line stays";
    ASSERT_EQ(PlacedPeds.size(), 1u);
    EXPECT_EQ(PlacedPeds[0].handle, ped);
}

TEST(RadialMenuOutsideIdle, LeavingIdleWithTheWheelOpenClosesItAndFreesTheCamera) {
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    PutUnderCrosshair(scene, Kind::WorldObject);
    scene.Frames(1);
    scene.host.PressControl("INPUT_LOOK_BEHIND");
    scene.Frames(2);
    ASSERT_TRUE(EditorUI::InputState::Get().RadialMenu());
    // A catalogue entry starts placing while look-behind is still held.
    Editor::Get().StartObjectPlacement(sim::Joaat(kChair));
    scene.Frames(2); // the wheel goes in the first, the second draws without it
    EXPECT_FALSE(EditorUI::InputState::Get().RadialMenu());
    EXPECT_EQ(scene.Screen().CountWindows(sim::WindowKind::Radial), 0u);
    EXPECT_FALSE(FreeCameraBlocked(Editor::Get()));
    scene.host.ReleaseControl("INPUT_LOOK_BEHIND");
}

TEST(SelectedModes, AcceptAndDeleteOfVehiclesPickupsEffectsAndLights) {
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    Editor& editor = Editor::Get();

    // A vehicle: accepting stores where it stands now, deleting removes it.
    const std::int32_t wagon = PutUnderCrosshair(scene, Kind::PlacedVehicle);
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 80);
    ASSERT_EQ(editor.mode, ModeVehicle);
    scene.Frames(1); // the main loop opens the vehicle's own menu
    EXPECT_EQ(scene.manager.GetTopMenu()->TitleCaption(), "Vehicle");
    scene.host.world().Find(wagon)->position = {6.0f, 1.0f, 0.0f};
    scene.host.world().Find(wagon)->rotation = {0.0f, 0.0f, 90.0f};
    scene.Hold("INPUT_ATTACK", 80);
    EXPECT_EQ(editor.mode, ModeIdle);
    EXPECT_TRUE(EditorUI::InputState::Get().Busy());
    EXPECT_NEAR(PlacedVehicles.at(0).position.x, 6.0f, 1e-3f);
    EXPECT_NEAR(PlacedVehicles.at(0).rotation.z, 90.0f, 1e-3f);
    scene.Aim({6.0f, -9.0f, 10.0f}, -45.0f);
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 80);
    ASSERT_EQ(editor.mode, ModeVehicle);
    scene.Frames(1); // the main loop opens the vehicle's own menu
    EXPECT_EQ(scene.manager.GetTopMenu()->TitleCaption(), "Vehicle");
    scene.Hold("INPUT_FRONTEND_DELETE", 130);
    EXPECT_TRUE(PlacedVehicles.empty());
    EXPECT_EQ(scene.Entity(wagon), nullptr);
    EXPECT_EQ(editor.selectedVehicle, 0) << "no handle kept for a deleted vehicle";

    // A pickup.
    scene.Aim(kEye, -45.0f);
    const std::int32_t apple = PutUnderCrosshair(scene, Kind::Pickup);
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 80);
    ASSERT_EQ(editor.mode, ModePickup);
    scene.Frames(1);
    EXPECT_EQ(scene.manager.GetTopMenu()->TitleCaption(), "Pickup");
    scene.Hold("INPUT_FRONTEND_DELETE", 130);
    EXPECT_TRUE(editor.pickups.empty());
    EXPECT_EQ(scene.Entity(apple), nullptr);
    EXPECT_EQ(editor.mode, ModeIdle);

    // An effect starts selected; deleting stops it and erases its record.
    editor.StartEffectPlacement("core", "ent_amb_smoke");
    ASSERT_EQ(editor.mode, ModeEffect);
    ASSERT_EQ(PlacedEffects.size(), 1u);
    // The catalogue under it, then the effect's own menu: the delete asks for
    // three pops, which stop at the main menu.
    scene.StandInPropertyMenu("Effects");
    scene.Frames(1);
    EXPECT_EQ(scene.manager.GetTopMenu()->TitleCaption(), "Effect");
    scene.Hold("INPUT_FRONTEND_DELETE", 130);
    EXPECT_TRUE(PlacedEffects.empty());
    EXPECT_EQ(editor.mode, ModeIdle);

    // A light placed and deleted.
    editor.StartLightPlacement();
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 50);
    ASSERT_EQ(editor.mode, ModeLight);
    ASSERT_EQ(PlacedLights.size(), 1u);
    scene.Frames(1);
    EXPECT_EQ(scene.manager.GetTopMenu()->TitleCaption(), "Light");
    // The light's menu lies right on the main menu: its delete asks for two
    // pops, and the main menu stays.
    scene.Hold("INPUT_FRONTEND_DELETE", 130);
    EXPECT_TRUE(PlacedLights.empty());
    EXPECT_EQ(editor.mode, ModeIdle);
    EXPECT_EQ(scene.manager.Stack().size(), 1u) << "the main menu stays";
}

// Every end of a selection by its accept or delete prompt hides "Quick_Place"
// with "AcceptObject" and "DeleteObject", whatever showed it before.
namespace {

struct EndCase {
    const char* name;
    Kind kind;
    EditorMode selected;
    const char* control; // accept or delete
    std::uint32_t holdMs;
};

std::ostream& operator<<(std::ostream& out, const EndCase& c) {
    return out << c.name;
}

class EndingASelection : public testing::TestWithParam<EndCase> {};

} // namespace

TEST_P(EndingASelection, HidesQuickPlaceWithAcceptAndDelete) {
    const EndCase& c = GetParam();
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    PutUnderCrosshair(scene, c.kind);
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 80);
    ASSERT_EQ(Editor::Get().mode, c.selected);
    PromptManager::Get().Show("Quick_Place");
    scene.Frames(2);
    ASSERT_EQ(scene.ShownPrompts("Quick_Place"), 1u) << "the selected mode leaves it shown";
    scene.Hold(c.control, c.holdMs);
    EXPECT_EQ(Editor::Get().mode, ModeIdle);
    EXPECT_EQ(scene.ShownPrompts("Quick_Place"), 0u);
    EXPECT_EQ(scene.ShownPrompts("AcceptObject"), 0u);
    EXPECT_EQ(scene.ShownPrompts("DeleteObject"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ends, EndingASelection,
    testing::Values(
        EndCase{"PlacedObjectAccepted", Kind::PlacedObject, ModeObject, "INPUT_ATTACK", 80},
        EndCase{"PlacedObjectDeleted", Kind::PlacedObject, ModeObject, "INPUT_FRONTEND_DELETE",
                130},
        EndCase{"WorldObjectDeleted", Kind::WorldObject, ModeObject, "INPUT_FRONTEND_DELETE", 130},
        EndCase{"PedAccepted", Kind::PlacedPed, ModePed, "INPUT_ATTACK", 80},
        EndCase{"PedDeleted", Kind::PlacedPed, ModePed, "INPUT_FRONTEND_DELETE", 130},
        EndCase{"VehicleAccepted", Kind::PlacedVehicle, ModeVehicle, "INPUT_ATTACK", 80},
        EndCase{"VehicleDeleted", Kind::PlacedVehicle, ModeVehicle, "INPUT_FRONTEND_DELETE", 130},
        EndCase{"PickupAccepted", Kind::Pickup, ModePickup, "INPUT_ATTACK", 80},
        EndCase{"PickupDeleted", Kind::Pickup, ModePickup, "INPUT_FRONTEND_DELETE", 130}),
    [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// Deleting the selected effect with its prompt stops the looped effect and
// removes it from the world at once.
TEST(SelectedModes, DeletingAnEffectStopsAndRemovesItsParticleEffect) {
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    Editor& editor = Editor::Get();
    editor.StartEffectPlacement("core", "ent_amb_smoke");
    ASSERT_EQ(editor.mode, ModeEffect);
    const std::int32_t handle = editor.currentEffect.handle;
    const auto& effects = scene.host.world().game.particles.effects;
    ASSERT_EQ(effects.count(handle), 1u);
    EXPECT_FALSE(effects.at(handle).removed);
    scene.StandInPropertyMenu("Effects");
    scene.Frames(1);
    scene.Hold("INPUT_FRONTEND_DELETE", 130);
    EXPECT_EQ(editor.mode, ModeIdle);
    EXPECT_TRUE(PlacedEffects.empty());
    EXPECT_TRUE(effects.at(handle).stopped);
    EXPECT_TRUE(effects.at(handle).removed);
}
