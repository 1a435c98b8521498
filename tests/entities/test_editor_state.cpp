// The editor's shared state: defaults, the mode and placing-kind numbers,
// the current records and the placed-entity lists.
#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "editor_state/Effect.h"
#include "editor_state/Vehicle.h"
#include "entities/pPed.h"
#include "sim/Host.h"

#include <gtest/gtest.h>

namespace {

TEST(EditorState, AFreshEditorHasItsDefaults) {
    Editor& e = Editor::Get();
    EXPECT_EQ(&e, &Editor::Get());
    EXPECT_EQ(e.mode, 0);
    EXPECT_EQ(e.mode, ModeNeverOpened);
    EXPECT_TRUE(e.IsClosed());
    EXPECT_EQ(e.placingKind, 0);
    EXPECT_EQ(e.cameraSpeed, 1.0f);
    EXPECT_EQ(e.cameraFov, 50.0f);
    EXPECT_EQ(e.fineTuningSpeed, 1.0f);
    EXPECT_EQ(e.searchType, 0);
    EXPECT_EQ(e.menuKey, 0);
    EXPECT_EQ(e.searchTitles[0], "Search Objects");
    EXPECT_EQ(e.searchTitles[4], "Search Pickups");
    EXPECT_EQ(e.worldSettings->Weather, -1);
    EXPECT_TRUE(e.worldSettings->fightHatedOnExit);
    EXPECT_TRUE(e.pickups.empty());
    EXPECT_TRUE(e.currentMapName.empty());
    // The current light: a random id below 25000, white, range 10, intensity
    // 100, no engines.
    EXPECT_GE(e.currentLight.id, 0);
    EXPECT_LT(e.currentLight.id, 25000);
    EXPECT_EQ(e.currentLight.red, 255);
    EXPECT_EQ(e.currentLight.green, 255);
    EXPECT_EQ(e.currentLight.blue, 255);
    EXPECT_EQ(e.currentLight.range, 10.0f);
    EXPECT_EQ(e.currentLight.intensity, 100.0f);
    EXPECT_EQ(e.currentLight.engines, nullptr);
    EXPECT_FALSE(e.currentLight.hasScript);
    // The current pickup: glow on, the rest zero.
    EXPECT_TRUE(e.currentPickup.Glow);
    EXPECT_EQ(e.currentPickup.handle, 0);
    EXPECT_EQ(e.currentPickup.createFlags, 0);
    EXPECT_EQ(e.currentEffect.Scale, 0.0f);
    EXPECT_TRUE(e.currentEffect.Asset.empty());
    // The placement settings: a blank object outside PlacedObjects.
    ASSERT_NE(e.placementSettings, nullptr);
    EXPECT_EQ(e.placementSettings->handle, 0);
    EXPECT_FALSE(e.placementSettings->Collision || e.placementSettings->Dynamic);
    EXPECT_EQ(e.placementSettings->engines, nullptr);
    EXPECT_TRUE(PlacedObjects.empty());
    EXPECT_TRUE(PlacedPeds.empty() && PlacedLights.empty() && PlacedVehicles.empty() &&
                PlacedEffects.empty() && DeletedObjects.empty());
    const PropertyMenuFlags& f = e.propertyMenuOpen;
    EXPECT_FALSE(f.object || f.light || f.effect || f.pickup || f.ped || f.vehicle);
}

TEST(EditorState, ModesAndPlacingKindsKeepTheirNumbers) {
    const struct {
        EditorMode mode;
        int number;
        bool open;
    } modes[] = {{ModeNeverOpened, 0, false}, {ModeClosed, 1, false}, {ModeIdle, 2, true},
                 {ModePlacing, 3, true},      {ModeObject, 4, true},  {ModeLight, 5, true},
                 {ModeEffect, 6, true},       {ModePed, 7, true},     {ModeVehicle, 8, true},
                 {ModePickup, 9, true}};
    Editor& e = Editor::Get();
    for (const auto& m : modes) {
        EXPECT_EQ(static_cast<int>(m.mode), m.number);
        e.mode = m.mode;
        EXPECT_EQ(e.IsOpen(), m.open) << m.number;
        EXPECT_EQ(e.IsClosed(), !m.open) << m.number;
    }
    EXPECT_FALSE(IsEditorOpen(static_cast<EditorMode>(10)));
    const struct {
        PlacingKind kind;
        int number;
    } kinds[] = {{PlacingObject, 0}, {PlacingPickup, 1}, {PlacingPed, 2},
                 {PlacingEffect, 3}, {PlacingLight, 4},  {PlacingVehicle, 6}};
    for (const auto& k : kinds)
        EXPECT_EQ(static_cast<int>(k.kind), k.number);
}

TEST(EditorState, TheListsOwnTheirRecords) {
    sim::Host host;
    Editor& e = Editor::Get();
    e.pickups.push_back(std::make_unique<PickupObject>());
    PlacedVehicles.push_back(Vehicle{7, 8, Vector3(1, 2, 3), Vector3()});
    PlacedEffects.push_back(Effect{9, 1.0f, "core", "ent_amb_fire", {}, {}, {}});
    DeletedObjects.emplace_back(11, Vector3(4, 5, 6));
    EXPECT_EQ(e.pickups.front()->Glow, true);
    EXPECT_EQ(PlacedVehicles.front().model, 8);
    EXPECT_EQ(PlacedEffects.front().Effect, "ent_amb_fire");
    EXPECT_EQ(DeletedObjects.front().position.y, 5.0f);
    e.pickups.clear();
    EXPECT_TRUE(e.pickups.empty());
}

} // namespace
