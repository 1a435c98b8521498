// The soak's round-trip comparison: a field the format keeps counts, the
// game's handles do not.
#include "RoundTrip.h"

#include "formats/MapWriter.h"
#include "formats/SafeSave.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

MapData OneOfEach() {
    MapData map;
    map.Creator = "Soak";
    map.objects.push_back(MapObject{});
    map.objects[0].Hash = 12345;
    map.objects[0].TextureVariation = 2;
    map.pickups.push_back(MapPickup{});
    map.lights.push_back(MapLight{});
    map.effects.push_back(MapEffect{});
    map.effects[0].Asset = "scr_dm_ftb";
    map.vehicles.push_back(MapVehicle{});
    map.peds.push_back(MapPed{});
    map.peds[0].Hash = 777;
    map.deletedObjects.push_back(MapDeletedObject{});
    return map;
}

std::string Saved(const MapData& map) {
    tinyxml2::XMLDocument document;
    BuildMapDocument(document, map);
    return PrintDocument(document);
}

TEST(RoundTrip, KeptFieldsCountTheRestDoNot) {
    const std::string saved = Saved(OneOfEach());
    EXPECT_TRUE(soak::RoundTripDifferences(saved, saved).empty());
    struct Case {
        const char* what;
        std::function<void(MapData&)> change;
        std::size_t differences;
    };
    const Case cases[] = {
        {"an object's LOD", [](MapData& m) { m.objects[0].LOD = 50; }, 1},
        {"a ped's scenario", [](MapData& m) { m.peds[0].Scenario = "WORLD_HUMAN_SMOKE"; }, 1},
        {"a light's colour", [](MapData& m) { m.lights[0].R = 3; }, 1},
        {"an effect's asset", [](MapData& m) { m.effects[0].Asset = "other"; }, 1},
        {"one object more", [](MapData& m) { m.objects.push_back(MapObject{}); }, 1},
        {"the creator", [](MapData& m) { m.Creator = "Other"; }, 1},
        {"an object's texture variation", [](MapData& m) { m.objects[0].TextureVariation = 0; }, 1},
        {"a pickup's glow", [](MapData& m) { m.pickups[0].Glow = 0; }, 1},
        {"a ped's coat", [](MapData& m) { m.peds[0].Coat = 42; }, 1},
        // The game's handles.
        {"a ped's id", [](MapData& m) { m.peds[0].id = 99; }, 0},
        {"a vehicle's id", [](MapData& m) { m.vehicles[0].id = 99; }, 0},
    };
    for (const Case& c : cases) {
        MapData changed = OneOfEach();
        c.change(changed);
        EXPECT_EQ(soak::RoundTripDifferences(saved, Saved(changed)).size(), c.differences)
            << c.what;
    }
    EXPECT_FALSE(soak::RoundTripDifferences(saved, "<Map").empty());
}

} // namespace
