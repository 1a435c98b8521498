// The placed lists' handle index follows the lists through a map load, the
// editor's deletes, an unload and the next load; the deleted-object purge
// keeps every placed entity and removes the world object.
#include "editor/EditingSteps.h"
#include "editor/EditorDeletes.h"
#include "editor_state/Effect.h"
#include "entities/pObject.h"
#include "files/LoadMap.h"

#include "MapsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The golden map with each of its objects, pickups, vehicles and peds five
// times over.
std::string RepeatedGoldenMap() {
    std::istringstream in(maps_test::GoldenMap());
    std::string out;
    for (std::string line; std::getline(in, line);) {
        const std::size_t start = line.find_first_not_of(' ');
        const bool repeated =
            start != std::string::npos &&
            (line.compare(start, 7, "<Object") == 0 ||
             line.compare(start, 13, "<PickupObject") == 0 ||
             line.compare(start, 8, "<Vehicle") == 0 || line.compare(start, 4, "<Ped") == 0);
        for (int i = 0; i < (repeated ? 5 : 1); ++i)
            out += line + "\n";
    }
    return out;
}

// Every list's index names exactly its records, and each record is found by
// its own handle.
void ExpectIndexesAgree(const char* when) {
    Editor& editor = Editor::Get();
    SCOPED_TRACE(when);
    EXPECT_TRUE(PlacedObjects.IndexAgrees());
    EXPECT_TRUE(PlacedPeds.IndexAgrees());
    EXPECT_TRUE(PlacedVehicles.IndexAgrees());
    EXPECT_TRUE(PlacedEffects.IndexAgrees());
    EXPECT_TRUE(editor.pickups.IndexAgrees());
    for (const auto& object : PlacedObjects)
        EXPECT_EQ(editing::FindPlacedObject(object->handle), object.get());
    for (pPed& ped : PlacedPeds)
        EXPECT_EQ(editing::FindPlacedPed(ped.handle), &ped);
    for (Vehicle& vehicle : PlacedVehicles)
        EXPECT_EQ(editing::FindPlacedVehicle(vehicle.handle), &vehicle);
    for (const auto& pickup : editor.pickups)
        EXPECT_EQ(editing::FindPlacedPickup(editor, pickup->handle), pickup.get());
}

TEST(PlacedIndex, FollowsTheListsThroughLoadDeletesUnloadAndReload) {
    sim::Host host;
    maps_test::KnowGoldenModels(host);
    host.WriteFile("Kestrin/Maps/many.xml", RepeatedGoldenMap());
    ASSERT_TRUE(LoadMap("Kestrin/Maps/many.xml"));
    ASSERT_EQ(PlacedObjects.size(), 10u);
    ASSERT_EQ(PlacedPeds.size(), 10u);
    ASSERT_EQ(PlacedVehicles.size(), 5u);
    Editor& editor = Editor::Get();
    ASSERT_EQ(editor.pickups.size(), 5u);
    ExpectIndexesAgree("after the load");

    // One of each kind goes, from the middle of its list.
    const Handle object = PlacedObjects[4]->handle;
    const Handle pickup = editor.pickups[2]->handle;
    const Handle vehicle = PlacedVehicles[1].handle;
    const Handle ped = PlacedPeds[6].handle;
    editor.DeleteObject(object);
    editor.DeleteObject(pickup);
    ASSERT_TRUE(DeletePlacedVehicle(vehicle));
    DeleteEntityOfItsKind(editor, ped);
    EXPECT_EQ(PlacedObjects.size(), 9u);
    EXPECT_EQ(editor.pickups.size(), 4u);
    EXPECT_EQ(PlacedVehicles.size(), 4u);
    EXPECT_EQ(PlacedPeds.size(), 9u);
    for (Handle gone : {object, pickup, vehicle, ped})
        EXPECT_FALSE(editing::IsPlacedEntity(editor, gone)) << gone;
    EXPECT_TRUE(editing::IsPlacedEntity(editor, PlacedObjects.back()->handle));
    ExpectIndexesAgree("after the deletes");

    editor.UnloadMap();
    ExpectIndexesAgree("after the unload");
    EXPECT_FALSE(editing::IsPlacedEntity(editor, ped));

    ASSERT_TRUE(LoadMap("Kestrin/Maps/many.xml"));
    EXPECT_EQ(PlacedObjects.size(), 10u);
    ExpectIndexesAgree("after the second load");
}

TEST(PlacedIndex, ThePurgeRemovesTheWorldObjectAndKeepsThePlacedOne) {
    sim::Host host;
    const GameHash model = 424242;
    host.streaming().AddKnownModel(static_cast<std::uint32_t>(model));
    Editor& editor = Editor::Get();
    // A placed object of the deleted model stands on the deleted point; a
    // world object of that model stands beside it, a little farther.
    pObject::Place(maps_test::WorldObject(host, model, {5, 5, 0}, 100), {5, 5, 0}, {}, model,
                   false);
    const Handle world = maps_test::WorldObject(host, model, {5.5f, 5, 0}, 100);
    DeletedObjects.emplace_back(model, Vector3{5, 5, 0});

    editing::PurgeDeletedObjects(editor, 2.0f);
    EXPECT_NE(host.world().Find(PlacedObjects[0]->handle), nullptr);
    EXPECT_NE(host.world().Find(world), nullptr); // the closest was the placed one

    editor.DeleteObject(PlacedObjects[0]->handle);
    editing::PurgeDeletedObjects(editor, 2.0f);
    EXPECT_EQ(host.world().Find(world), nullptr);
}

} // namespace
