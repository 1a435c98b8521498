// A map with every element and every field, loaded into the simulated game
// and saved again: the same file apart from the handles, and every setting
// the file keeps is applied to the game on the way.
#include "files/LoadMap.h"
#include "files/SaveMap.h"

#include "MapsTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Loading creates new entities with handles of their own, so the ids differ from the file's even
// when nothing is lost. Both sides go through WithoutIds, and everything else must match as text,
// including the order of elements and the way numbers are written.
TEST(MapRoundTrip, AMapSavedLoadedAndSavedAgainIsTheSameFileApartFromIds) {
    sim::Host host;
    maps_test::GameClock clock;
    maps_test::AnswerClock(host, clock);
    // The models have to be known to the simulated game before LoadMap, which does not request a
    // model the game does not know.
    maps_test::KnowGoldenModels(host);
    const std::string original = formats_test::Fixture("every_field_map.xml");
    host.WriteFile("Kestrin/Maps/every.xml", original);
    ASSERT_TRUE(LoadMap("Kestrin/Maps/every.xml"));
    SaveMap("EveryAgain");
    const std::string first = host.ReadFile("Kestrin/Maps/everyagain.xml");
    EXPECT_EQ(maps_test::WithoutIds(first), maps_test::WithoutIds(original));

    // And once more from the editor's own file.
    ASSERT_TRUE(LoadMap("Kestrin/Maps/everyagain.xml"));
    // This pass starts from text SaveMap wrote itself, so a value that shifts a little with each
    // load and save shows up as a difference from the first result.
    SaveMap("EveryThird");
    EXPECT_EQ(maps_test::WithoutIds(host.ReadFile("Kestrin/Maps/everythird.xml")),
              maps_test::WithoutIds(first));
}

// Most settings are checked twice, in the editor's record and in the simulated entity found by the
// record's handle. A loader that filled the record but never told the game would pass the first
// check and fail the second.
TEST(MapRoundTrip, TheSettingsAMapKeepsReachTheGameAndTheRecords) {
    sim::Host host;
    maps_test::GameClock clock;
    maps_test::AnswerClock(host, clock);
    maps_test::KnowGoldenModels(host);
    host.WriteFile("Kestrin/Maps/every.xml", formats_test::Fixture("every_field_map.xml"));
    ASSERT_TRUE(LoadMap("Kestrin/Maps/every.xml"));

    ASSERT_EQ(PlacedObjects.size(), 2u);
    const pObject& plain = *PlacedObjects[0]; // LOD 250 and no script
    EXPECT_FALSE(plain.hasScript);
    EXPECT_EQ(plain.LOD, 250);
    EXPECT_EQ(host.world().Find(plain.handle)->lodDistance, 250);
    EXPECT_EQ(plain.TextureVariation, 3);
    EXPECT_EQ(host.world().Find(plain.handle)->textureVariation, 3);
    EXPECT_TRUE(plain.frozen);
    EXPECT_TRUE(host.world().Find(plain.handle)->frozen);
    const pObject& scripted = *PlacedObjects[1];
    EXPECT_EQ(host.world().Find(scripted.handle)->lodDistance, 4000);
    EXPECT_FALSE(scripted.frozen);
    EXPECT_FALSE(host.world().Find(scripted.handle)->frozen);

    ASSERT_EQ(Editor::Get().pickups.size(), 1u);
    const PickupObject& pickup = *Editor::Get().pickups[0];
    EXPECT_FALSE(pickup.Glow);
    // The file keeps the glow as a number and the record as a flag; here the flag is off, so the
    // game has to have been told to turn it off.
    EXPECT_FALSE(host.world().Find(pickup.handle)->glow);
    EXPECT_EQ(pickup.Time, 1500);
    EXPECT_EQ(pickup.rotation.z, 180.0f);
    EXPECT_EQ(host.world().Find(pickup.handle)->rotation.z, 180.0f);

    ASSERT_EQ(PlacedPeds.size(), 1u);
    const pPed& ped = PlacedPeds[0];
    const sim::Entity& body = *host.world().Find(ped.handle);
    EXPECT_FALSE(ped.Gravity);
    EXPECT_FALSE(body.body.gravity);
    EXPECT_TRUE(ped.Drunk);
    EXPECT_TRUE(body.body.drunk);
    // Being drunk reaches the ped in two ways, as a flag on the body and as a walk style, and both
    // have to be applied.
    EXPECT_EQ(body.behaviour.walkStyle, "very_drunk");
    EXPECT_TRUE(ped.DropWeaponOnDeath);
    EXPECT_TRUE(body.body.dropsWeaponOnDeath);
    EXPECT_EQ(ped.Coat, 21);
    EXPECT_EQ(ped.Gunbelt, 22);
}

// A map without the newer attributes touches none of these settings.
TEST(MapRoundTrip, AnOlderMapLeavesTheGamesOwnSettings) {
    sim::Host host;
    maps_test::GameClock clock;
    maps_test::AnswerClock(host, clock);
    maps_test::KnowGoldenModels(host);
    // The object has no LOD or frozen attribute and the pickup no glow, so what is checked below
    // comes from defaults alone.
    host.WriteFile("Kestrin/Maps/old.xml",
                   "<Map><Object Hash=\"12345\" Position_x=\"1\" Position_y=\"2\" "
                   "Position_z=\"3\" Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\"/>"
                   "<PickupObject PickupHash=\"-559826393\" ModelHash=\"1038048418\" "
                   "Position_x=\"1\" Position_y=\"2\" Position_z=\"3\"/></Map>");
    ASSERT_TRUE(LoadMap("Kestrin/Maps/old.xml"));
    ASSERT_EQ(PlacedObjects.size(), 1u);
    const sim::Entity& object = *host.world().Find(PlacedObjects[0]->handle);
    // Applying some default distance for the missing attribute would replace the 100 the simulated
    // game gave the object.
    EXPECT_EQ(object.lodDistance, 100) << "the game's own";
    EXPECT_FALSE(object.frozen);
    EXPECT_FALSE(PlacedObjects[0]->frozen);
    ASSERT_EQ(Editor::Get().pickups.size(), 1u);
    // A missing glow means on, not zero: the record starts with it on and the game's pickup keeps
    // it.
    EXPECT_TRUE(Editor::Get().pickups[0]->Glow);
    EXPECT_TRUE(host.world().Find(Editor::Get().pickups[0]->handle)->glow);
}

} // namespace
