// A selection left other than by its accept prompt keeps what was done to
// its entity, as the accept keeps it: the entity's position and rotation go
// into its record (and so into a saved map).
#include "tests/editor/EditorScene.h"

#include "editor_state/Editor.h"
#include "editor_state/Vehicle.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "menus/MainMenu.h"
#include "menus/SelectEntries.h"

#include <functional>

#include <gtest/gtest.h>

using namespace edtest;

namespace {

constexpr sim::Vec3 kEye{5.0f, -10.0f, 10.0f};
constexpr sim::Vec3 kUnderCrosshair{5.0f, 0.0f, 0.0f};
// Where the property menu (here: the test) has put the selected entity.
constexpr sim::Vec3 kMovedTo{6.0f, 1.0f, 0.04f};
constexpr float kTurnedTo = 60.0f;

enum class Selected { Object, Ped, Vehicle };

void CopyWithCtrlC(EditorScene& scene) {
    scene.CtrlC();
    scene.Frames(1);
}

// Leaving by starting a placement: `start` is one of the editor's start
// actions, made while the selection is on.
std::function<void(EditorScene&)> Starting(std::function<void(Editor&)> start,
                                           EditorMode modeAfter) {
    return [start, modeAfter](EditorScene& scene) {
        start(Editor::Get());
        scene.Frames(1);
        ASSERT_EQ(Editor::Get().mode, modeAfter);
    };
}

struct LeaveCase {
    const char* name;
    Selected selected;
    std::function<void(EditorScene&)> leave;
};

// The placed entity under the crosshair; its handle.
Handle PlaceUnderCrosshair(EditorScene& scene, Selected kind) {
    sim::World& world = scene.host.world();
    switch (kind) {
    case Selected::Object: {
        const Handle h = scene.WorldObject(kBarrel, kUnderCrosshair);
        pObject::Place(h, Vector3(5, 0, 0), Vector3(), sim::Joaat(kBarrel), false);
        return h;
    }
    case Selected::Ped: {
        const Handle h =
            world.CreateEntity(sim::EntityKind::Ped, sim::Joaat(kPedModel), kUnderCrosshair);
        pPed ped;
        ped.handle = h;
        ped.Hash = static_cast<GameHash>(sim::Joaat(kPedModel));
        ped.position = Vector3(5, 0, 0);
        PlacedPeds.push_back(ped);
        return h;
    }
    case Selected::Vehicle: {
        const Handle h =
            world.CreateEntity(sim::EntityKind::Vehicle, sim::Joaat(kWagon), kUnderCrosshair);
        Vehicle v;
        v.handle = h;
        v.model = sim::Joaat(kWagon);
        v.position = Vector3(5, 0, 0);
        PlacedVehicles.push_back(v);
        return h;
    }
    }
    return 0;
}

struct Stored {
    Vector3 position;
    Vector3 rotation;
};

Stored RecordOf(Selected kind, Handle h) {
    switch (kind) {
    case Selected::Object: {
        const auto* o = PlacedObjects.Find(h);
        return o != nullptr ? Stored{(*o)->position, (*o)->rotation} : Stored{};
    }
    case Selected::Ped: {
        const pPed* p = PlacedPeds.Find(h);
        return p != nullptr ? Stored{p->position, p->rotation} : Stored{};
    }
    case Selected::Vehicle: {
        const Vehicle* v = PlacedVehicles.Find(h);
        return v != nullptr ? Stored{v->position, v->rotation} : Stored{};
    }
    }
    return {};
}

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class LeavingASelection : public testing::TestWithParam<LeaveCase> {};

TEST_P(LeavingASelection, KeepsTheEntityWhereItIsInItsRecord) {
    const LeaveCase& c = GetParam();
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    const Handle h = PlaceUnderCrosshair(scene, c.selected);
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 80);
    ASSERT_NE(Editor::Get().mode, ModeIdle) << "selected";
    scene.Frames(2); // its property menu opens

    sim::Entity* entity = scene.host.world().Find(h);
    ASSERT_NE(entity, nullptr);
    entity->position = kMovedTo;
    entity->rotation = {0.0f, 0.0f, kTurnedTo};
    ASSERT_NEAR(RecordOf(c.selected, h).rotation.z, 0.0f, 1e-3f) << "not stored yet";

    c.leave(scene);

    const Stored stored = RecordOf(c.selected, h);
    EXPECT_NEAR(stored.position.x, kMovedTo.x, 1e-3f);
    EXPECT_NEAR(stored.position.y, kMovedTo.y, 1e-3f);
    if (c.selected != Selected::Ped) { // a ped keeps the floor under it
        EXPECT_NEAR(stored.position.z, kMovedTo.z, 1e-3f);
    }
    EXPECT_NEAR(stored.rotation.z, kTurnedTo, 1e-3f);
    ASSERT_NE(scene.Entity(h), nullptr) << "the entity stays where it is";
    EXPECT_NEAR(scene.Entity(h)->position.x, kMovedTo.x, 1e-3f);
    if (c.selected == Selected::Ped) {
        EXPECT_TRUE(scene.Entity(h)->frozen) << "held in place as an accepted ped";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingASelection,
    testing::Values(
        LeaveCase{"ObjectCopiedWithCtrlC", Selected::Object, CopyWithCtrlC},
        LeaveCase{"PedCopiedWithCtrlC", Selected::Ped, CopyWithCtrlC},
        // Another model chosen from a ped catalogue lets go of the selected ped.
        LeaveCase{"PedLetGoForAnotherModel", Selected::Ped,
                  [](EditorScene& scene) {
                      MenuPedSelect(kPedModel).Activate();
                      scene.Frames(1);
                  }},
        // Back closes a vehicle's menu and leaves it selected; the main menu's
        // "Exit" then closes the editor.
        LeaveCase{"VehicleWhenTheEditorCloses", Selected::Vehicle,
                  [](EditorScene& scene) {
                      scene.Tap(uitest::kVkNumpad0);
                      ASSERT_EQ(Editor::Get().mode, ModeVehicle);
                      MenuItemExit("Exit").Activate();
                      scene.Frames(1);
                      ASSERT_TRUE(Editor::Get().IsClosed());
                  }},
        // ... or something else is chosen to be placed.
        LeaveCase{"VehicleWhenPlacingStarts", Selected::Vehicle,
                  [](EditorScene& scene) {
                      scene.Tap(uitest::kVkNumpad0);
                      Editor::Get().StartObjectPlacement(sim::Joaat(kChair));
                      scene.Frames(1);
                      ASSERT_EQ(Editor::Get().mode, ModePlacing);
                  }},
        // Every other start action lets go of a selection the same way.
        LeaveCase{"ObjectWhenAnEffectStarts", Selected::Object,
                  Starting([](Editor& e) { e.StartEffectPlacement("core", "ent_amb_smoke"); },
                           ModeEffect)},
        LeaveCase{"PedWhenAnEffectStarts", Selected::Ped,
                  Starting([](Editor& e) { e.StartEffectPlacement("core", "ent_amb_smoke"); },
                           ModeEffect)},
        LeaveCase{"ObjectWhenALightPlacementStarts", Selected::Object,
                  Starting([](Editor& e) { e.StartLightPlacement(); }, ModePlacing)},
        LeaveCase{"PedWhenALightPlacementStarts", Selected::Ped,
                  Starting([](Editor& e) { e.StartLightPlacement(); }, ModePlacing)},
        LeaveCase{"ObjectWhenAPickupPlacementStarts", Selected::Object,
                  Starting(
                      [](Editor& e) {
                          e.StartPickupPlacement(sim::Joaat("pickup_apple"),
                                                 sim::Joaat("p_apple01x"));
                      },
                      ModePlacing)},
        LeaveCase{"ObjectWhenAVehiclePlacementStarts", Selected::Object,
                  Starting([](Editor& e) { e.StartVehiclePlacement(kWagon); }, ModePlacing)},
        LeaveCase{"ObjectWhenAPedPlacementStarts", Selected::Object,
                  Starting([](Editor& e) { e.StartPedPlacement(kPedModel); }, ModePlacing)},
        LeaveCase{"ObjectWhenAnAnimalPlacementStarts", Selected::Object,
                  [](EditorScene& scene) {
                      const std::uint32_t deer = sim::Joaat("a_c_deer_01");
                      scene.host.streaming().AddKnownModel(deer);
                      Starting([deer](Editor& e) { e.StartAnimalPlacement(deer); },
                               ModePlacing)(scene);
                  }}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

// A placed object accepted or copied with Ctrl+C is given the frozen and
// dynamic state its record holds (the placement's, or what its "Object" menu
// made of them), whatever the game had made of the entity meanwhile.
struct ObjectStateCase {
    const char* name;
    bool byCopy; // Ctrl+C, else the accept prompt
    bool dynamic;
    bool frozen;
};

void PrintTo(const ObjectStateCase& c, std::ostream* os) {
    *os << c.name;
}

class ObjectLeft : public testing::TestWithParam<ObjectStateCase> {};

TEST_P(ObjectLeft, TakesTheFrozenAndDynamicStateOfItsRecord) {
    const ObjectStateCase& c = GetParam();
    EditorScene scene;
    scene.OpenAndAim(kEye, -45.0f);
    const Handle h = PlaceUnderCrosshair(scene, Selected::Object);
    scene.Frames(1);
    scene.Hold("INPUT_JUMP", 80);
    ASSERT_EQ(Editor::Get().mode, ModeObject);
    scene.Frames(2);
    auto* record = PlacedObjects.Find(h);
    ASSERT_NE(record, nullptr);
    (*record)->Dynamic = c.dynamic;
    (*record)->frozen = c.frozen;
    sim::Entity* entity = scene.host.world().Find(h);
    ASSERT_NE(entity, nullptr);
    entity->dynamic = !c.dynamic;
    entity->frozen = !c.frozen;
    entity->collision = false;

    if (c.byCopy) {
        CopyWithCtrlC(scene);
        ASSERT_EQ(Editor::Get().mode, ModePlacing);
    } else {
        scene.Hold("INPUT_ATTACK", 80);
        ASSERT_EQ(Editor::Get().mode, ModeIdle);
    }

    entity = scene.host.world().Find(h);
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->dynamic, c.dynamic);
    EXPECT_EQ(entity->frozen, c.frozen);
    EXPECT_TRUE(entity->collision) << "made solid";
    ASSERT_NE(PlacedObjects.Find(h), nullptr);
    EXPECT_EQ((*PlacedObjects.Find(h))->Dynamic, c.dynamic) << "the record keeps its own";
    EXPECT_EQ((*PlacedObjects.Find(h))->frozen, c.frozen);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ObjectLeft,
    testing::Values(ObjectStateCase{"AcceptedDynamicAndLoose", false, true, false},
                    ObjectStateCase{"AcceptedStaticAndFrozen", false, false, true},
                    ObjectStateCase{"CopiedDynamicAndLoose", true, true, false},
                    ObjectStateCase{"CopiedStaticAndFrozen", true, false, true}),
    [](const testing::TestParamInfo<ObjectStateCase>& info) { return info.param.name; });

} // namespace
