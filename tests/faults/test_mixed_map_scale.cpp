// A map of 50,000 entities of every kind, with world objects it deletes: it
// loads whole, the game runs with the editor closed and open (the deleted
// objects' purge included), it saves back whole and loads again.
#include "FaultScene.h"

#include "editor_state/DeletedObject.h"
#include "editor_state/Editor.h"
#include "editor_state/Effect.h"
#include "editor_state/Vehicle.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"
#include "files/LoadMap.h"
#include "files/SaveMap.h"
#include "platform/KeyCodes.h"

#include <gtest/gtest.h>

namespace {

// Models of the golden map (tests/formats/fixtures).
constexpr std::int32_t kObject = -1354153129;
constexpr std::int32_t kPed = -1916290434;
constexpr std::int32_t kVehicle = -1234567;
constexpr std::int32_t kPickupModel = 1038048418;

constexpr std::size_t kObjects = 40000;
constexpr std::size_t kPeds = 3000;
constexpr std::size_t kVehicles = 2000;
constexpr std::size_t kPickups = 2000;
constexpr std::size_t kLights = 1500;
constexpr std::size_t kEffects = 1500;
// Every tenth object stands on a deleted world object's point (a replaced
// prop); other deleted points still have their world object.
constexpr std::size_t kReplaced = kObjects / 10;
constexpr std::size_t kWorldObjects = 1000;

std::string At(float x, float y) {
    return " Position_x=\"" + std::to_string(x) + "\" Position_y=\"" + std::to_string(y) +
           "\" Position_z=\"0\"";
}

// The n-th point of a 2 km square, four metres apart.
float X(std::size_t n) {
    return static_cast<float>(n % 500) * 4.0f - 1000.0f;
}
float Y(std::size_t n) {
    return static_cast<float>(n / 500) * 4.0f - 1000.0f;
}

std::size_t Count(const std::string& text, const std::string& tag) {
    std::size_t n = 0;
    for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1))
        ++n;
    return n;
}

void ExpectWholeMap() {
    EXPECT_EQ(PlacedObjects.size(), kObjects);
    EXPECT_EQ(PlacedPeds.size(), kPeds);
    EXPECT_EQ(PlacedVehicles.size(), kVehicles);
    EXPECT_EQ(Editor::Get().pickups.size(), kPickups);
    EXPECT_EQ(PlacedLights.size(), kLights);
    EXPECT_EQ(PlacedEffects.size(), kEffects);
    EXPECT_EQ(DeletedObjects.size(), kReplaced + kWorldObjects);
}

TEST(MixedMapScale, FiftyThousandEntitiesLoadRunSaveAndLoadBack) {
    sim::Host host;
    for (std::int32_t model : {kObject, kPed, kVehicle, kPickupModel})
        host.streaming().AddKnownModel(static_cast<std::uint32_t>(model));
    host.WriteFile("Kestrin/settings.xml", faults::kWholeSettings);

    std::vector<std::string> elements;
    std::size_t point = 0;
    for (std::size_t i = 0; i < kObjects; ++i, ++point)
        elements.push_back(faults::ObjectElement(kObject, X(point), Y(point), 0));
    for (std::size_t i = 0; i < kPeds; ++i, ++point)
        elements.push_back("<Ped id=\"1\" Hash=\"" + std::to_string(kPed) + "\"" +
                           At(X(point), Y(point)) + " Preset=\"-1\"/>");
    for (std::size_t i = 0; i < kVehicles; ++i, ++point)
        elements.push_back("<Vehicle id=\"1\" Hash=\"" + std::to_string(kVehicle) + "\"" +
                           At(X(point), Y(point)) + "/>");
    for (std::size_t i = 0; i < kPickups; ++i, ++point)
        elements.push_back("<PickupObject PickupHash=\"-559826393\" ModelHash=\"" +
                           std::to_string(kPickupModel) + "\" Glow=\"1\" Time=\"0\"" +
                           At(X(point), Y(point)) + "/>");
    for (std::size_t i = 0; i < kLights; ++i, ++point)
        elements.push_back("<Light id=\"" + std::to_string(90001 + i) + "\"" +
                           At(X(point), Y(point)) +
                           " R=\"255\" G=\"128\" B=\"0\" Range=\"5.5\" Intensity=\"70\"/>");
    for (std::size_t i = 0; i < kEffects; ++i, ++point)
        elements.push_back("<Effect id=\"600\"" + At(X(point), Y(point)) +
                           " Asset=\"scr_dm_ftb\" Effect=\"scr_mp_chest_spawn_smoke\" "
                           "Scale=\"1\"/>");
    for (std::size_t i = 0; i < kReplaced; ++i)
        elements.push_back("<DeletedObject Hash=\"" + std::to_string(kObject) + "\"" +
                           At(X(i * 10), Y(i * 10)) + "/>");
    // World objects beyond the map's points, each on a deleted point.
    std::vector<Handle> world;
    for (std::size_t i = 0; i < kWorldObjects; ++i, ++point) {
        world.push_back(host.world().CreateEntity(sim::EntityKind::Object,
                                                  static_cast<std::uint32_t>(kObject),
                                                  {X(point), Y(point), 0.0f}));
        elements.push_back("<DeletedObject Hash=\"" + std::to_string(kObject) + "\"" +
                           At(X(point), Y(point)) + "/>");
    }
    host.WriteFile("Kestrin/Maps/Autoload/mixed.xml", faults::MapText(elements));

    faults::Start(host);
    ASSERT_TRUE(faults::HasLine(host.LogLines(), "[Note] | Load successfull."));
    ExpectWholeMap();
    faults::ExpectEveryRecordExists(host);

    // Over a second closed, then open: the purges have run both ways.
    host.RunFrames(70);
    faults::ExpectEditorRuns(host);
    host.KeyTap(platform::kVkF5);
    host.RunFrames(30);
    ASSERT_TRUE(Editor::Get().IsOpen());
    faults::ExpectEveryRecordExists(host);
    for (Handle h : world)
        EXPECT_EQ(host.world().Find(h), nullptr) << "world object " << h << " stayed";
    host.KeyTap(platform::kVkF5);
    host.RunFrames(3);

    SaveMap("mixed copy");
    const std::string saved = host.ReadFile("Kestrin/Maps/mixed copy.xml");
    EXPECT_EQ(Count(saved, "<Object "), kObjects);
    EXPECT_EQ(Count(saved, "<Ped "), kPeds);
    EXPECT_EQ(Count(saved, "<Vehicle "), kVehicles);
    EXPECT_EQ(Count(saved, "<PickupObject "), kPickups);
    EXPECT_EQ(Count(saved, "<Light "), kLights);
    EXPECT_EQ(Count(saved, "<Effect "), kEffects);
    EXPECT_EQ(Count(saved, "<DeletedObject "), kReplaced + kWorldObjects);

    ASSERT_TRUE(LoadMap("Kestrin/Maps/mixed copy.xml"));
    ExpectWholeMap();
    faults::ExpectEveryRecordExists(host);
    host.RunFrames(10);

    Editor::Get().UnloadMap();
    EXPECT_TRUE(PlacedObjects.empty() && PlacedPeds.empty() && PlacedLights.empty());
}

} // namespace
