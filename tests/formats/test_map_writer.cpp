// The map writer: the document of an empty map, the number formats of the
// file, which attributes are written when, and records that survive being
// written and read again.
#include "formats/MapReader.h"
#include "formats/MapWriter.h"
#include "formats/SafeSave.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Written(const MapData& map) {
    tinyxml2::XMLDocument document;
    BuildMapDocument(document, map);
    return PrintDocument(document);
}

TEST(MapWriter, AnEmptyMapIsMapMetaAndWorldSettingsWithAllThirtyAttributes) {
    MapData map;
    map.Creator = "John";
    EXPECT_EQ(Written(map), "<Map>\n"
                            "    <MapMeta Creator=\"John\"/>\n"
                            "    <WorldSettings DisablePeds=\"false\" Guarmahorizon=\"false\" "
                            "SnowCoverage=\"0\" NoTrains=\"false\" Weather=\"-1\" Time_Hour=\"0\" "
                            "Time_Minutes=\"0\" Time_Seconds=\"0\" Time_Freezed=\"false\" "
                            "Player_And_Group_1_Relation=\"0\" Player_And_Group_2_Relation=\"0\" "
                            "Player_And_Group_3_Relation=\"0\" Player_And_Group_4_Relation=\"0\" "
                            "Player_And_Group_5_Relation=\"0\" Player_And_Group_6_Relation=\"0\" "
                            "Group_1_And_2_Relation=\"0\" Group_1_And_3_Relation=\"0\" "
                            "Group_1_And_4_Relation=\"0\" Group_1_And_5_Relation=\"0\" "
                            "Group_1_And_6_Relation=\"0\" Group_2_And_3_Relation=\"0\" "
                            "Group_2_And_4_Relation=\"0\" Group_2_And_5_Relation=\"0\" "
                            "Group_2_And_6_Relation=\"0\" Group_3_And_4_Relation=\"0\" "
                            "Group_3_And_5_Relation=\"0\" Group_3_And_6_Relation=\"0\" "
                            "Group_4_And_5_Relation=\"0\" Group_4_And_6_Relation=\"0\" "
                            "Group_5_And_6_Relation=\"0\"/>\n"
                            "</Map>\n");
}

TEST(MapWriter, CoordinatesAreRoundedToFourDecimalsAndScalesAreNot) {
    struct Case {
        float value;
        const char* rounded;   // as a coordinate
        const char* unrounded; // as a scale
    };
    const Case cases[] = {
        {12.3456789f, "12.3457", "12.345679"},
        {0.00004f, "0", "3.9999999e-05"},
        {123456.789f, "123456.79", "123456.79"},
        {1.0f, "1", "1"},
        {-0.5f, "-0.5", "-0.5"},
        // Negative zero, and a negative coordinate that rounds to it, are 0.
        {-0.0f, "0", "0"},
        {-0.00004f, "0", "-3.9999999e-05"},
        // 0.3333 is no float: the nearest one prints with eight digits.
        {1.0f / 3.0f, "0.33329999", "0.33333334"},
    };
    for (const Case& c : cases) {
        MapData map;
        MapEffect effect;
        effect.position = Vector3(c.value, 0, 0);
        effect.Scale = c.value;
        map.effects.push_back(effect);
        const std::string text = Written(map);
        EXPECT_NE(text.find(std::string("Position_x=\"") + c.rounded + "\""), std::string::npos)
            << c.value << "\n"
            << text;
        EXPECT_NE(text.find(std::string("Scale=\"") + c.unrounded + "\""), std::string::npos)
            << c.value << "\n"
            << text;
    }
}

// A ped standing at x 0 after walking there from the west (or turned to -0)
// is written at 0: no number of any element is written "-0".
TEST(MapWriter, NegativeZeroIsWrittenZeroEverywhere) {
    const Vector3 zeros(-0.0f, -0.00001f, -0.0f);
    MapData map;
    MapPed ped;
    ped.position = zeros;
    ped.rotation = zeros;
    ped.faceFeatures.fill(-0.0f);
    map.peds.push_back(ped);
    MapObject object;
    object.position = zeros;
    object.rotation = zeros;
    map.objects.push_back(object);
    MapEffect effect;
    effect.position = zeros;
    effect.Scale = -0.0f;
    map.effects.push_back(effect);
    map.spawnpoint = MapSpawnpoint{true, zeros};
    const std::string text = Written(map);
    EXPECT_NE(text.find("<Ped "), std::string::npos);
    EXPECT_NE(text.find("Position_x=\"0\" Position_y=\"0\" Position_z=\"0\""), std::string::npos)
        << text;
    EXPECT_EQ(text.find("\"-0\""), std::string::npos) << text;
}

TEST(MapWriter, HashesAreSignedAndAnUnarmedPedHasNoWeaponHash) {
    MapData map;
    MapObject object;
    object.Hash = static_cast<GameHash>(0xAF494357u);
    map.objects.push_back(object);
    MapPed unarmed;
    map.peds.push_back(unarmed);
    const std::string text = Written(map);
    EXPECT_NE(text.find("<Object Hash=\"-1354153129\""), std::string::npos);
    EXPECT_NE(text.find("<Ped id=\"0\" Hash=\"0\""), std::string::npos);
    EXPECT_NE(text.find("Weapon=\"-1\""), std::string::npos);
    EXPECT_EQ(text.find("WeaponHash"), std::string::npos);
    EXPECT_EQ(text.find("Script"), std::string::npos);
}

TEST(MapWriter, TextsAreEscapedAndReadBackWhole) {
    MapData map;
    MapPed ped;
    ped.Scenario = "a<b>&\"c'";
    map.peds.push_back(ped);
    const std::string text = Written(map);
    EXPECT_NE(text.find("Scenario=\"a&lt;b&gt;&amp;&quot;c&apos;\""), std::string::npos) << text;
    tinyxml2::XMLDocument document;
    MapReading reading = ReadMapDocument(document.Parse(text.c_str()), document);
    ASSERT_TRUE(reading.map);
    EXPECT_EQ(reading.map->peds[0].Scenario, ped.Scenario);
}

} // namespace
