// What the map reader tells the player about a file it cannot take as it
// stands: numbers with text after them, values outside their range, and
// elements it passes over. And what it reads back of everything the writer
// writes, so that a map written, read and written again is the same text.
#include "formats/MapReader.h"
#include "formats/MapWriter.h"
#include "formats/SafeSave.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Checks the reader's complaints about doubtful files, and that reader and writer agree with each
// other. Read parses a text and hands it to ReadMapDocument, and Written goes the other way, from
// a MapData through BuildMapDocument to printed text. The first tests give the reader single
// attributes or small bodies and look for particular warnings and kept values. The round-trip
// tests start from a map built in code or from a fixture, read the text, write it again and
// compare the two texts, with ids blanked by WithoutIds.
MapReading Read(const std::string& text) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLError parsed = document.Parse(text.c_str(), text.size());
    return ReadMapDocument(parsed, document);
}

// The lines after "| File Loaded", each as "[Warning] text".
std::vector<std::string> Warnings(const MapReading& reading) {
    // The level is the index, so these names must stay in the order of its values.
    const char* names[] = {"[Note] ", "[Warning] ", "[Error] "};
    std::vector<std::string> lines;
    for (const ReportLine& line : reading.report.lines)
        lines.push_back(names[line.level] + line.text);
    // A failed EXPECT lets the function go on, so the list is tested again before its first line
    // is taken off.
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
        EXPECT_EQ(lines.front(), "[Note] | File Loaded");
        lines.erase(lines.begin());
    }
    return lines;
}

// The document must outlive the printing, so both happen here and only the text leaves.
std::string Written(const MapData& map) {
    tinyxml2::XMLDocument document;
    BuildMapDocument(document, map);
    return PrintDocument(document);
}

// The text with every id attribute's value replaced by "#": the handles a
// map's effects, vehicles and peds had when it was saved, which are not read.
std::string WithoutIds(std::string text) {
    std::size_t at = 0;
    // The leading space keeps the match to an attribute named exactly id, not one whose name
    // merely ends that way.
    while ((at = text.find(" id=\"", at)) != std::string::npos) {
        // Five characters make up the space, the name, the equals sign and the opening quote, so
        // start is the first character of the value.
        const std::size_t start = at + 5;
        // Replaces up to the closing quote, so that id="41" becomes id="#".
        text.replace(start, text.find('"', start) - start, "#");
        // Goes on from the value; searching again from the old place would find the same attribute
        // for ever.
        at = start;
    }
    return text;
}

// Binary mode keeps the line ends as they are stored, which matters when texts are compared whole.
// A fixture that cannot be opened gives an empty string, which then fails the test as a reading
// without a map.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(KESTRIN_MAP_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A number attribute of the first element of a kind, as the reader took it.
struct NumberCase {
    // Left without its closing "/>", which the loop adds; ValueOf picks the field to look at from
    // the start of this same text.
    const char* element; // the element with the one attribute under test
    double value;        // what the reader keeps
    const char* warning; // nothing when the text is read whole
};

// Finds the one field a case is about by the beginning of its element text. A new kind of case
// needs a branch here, or the test fails with the message at the end. at(0) throws when the reader
// kept no such element, which also fails the test.
double ValueOf(const MapData& map, const std::string& element) {
    if (element.find("<Ped Money") == 0)
        return map.peds.at(0).Money;
    if (element.find("<Ped Group") == 0)
        return map.peds.at(0).Group;
    // A missing LOD gives -1, so it cannot pass for the 0 that "0x10" is read as.
    if (element.find("<Object LOD") == 0)
        return map.objects.at(0).LOD.value_or(-1);
    if (element.find("<Object Hash") == 0)
        return map.objects.at(0).Hash;
    // Must come before the test for "<Light R", which is also the beginning of "<Light Range" and
    // would return the wrong field.
    if (element.find("<Light Range") == 0)
        return map.lights.at(0).Range;
    if (element.find("<Light R") == 0)
        return map.lights.at(0).R;
    if (element.find("<Effect Scale") == 0)
        return map.effects.at(0).Scale;
    ADD_FAILURE() << "no reader for " << element;
    return 0;
}

TEST(MapReaderNumbers, ADecimalCommaIsAPointAndOtherTextAfterANumberIsReported) {
    // A decimal number takes one comma as its point, so "10,5" is 10.5, and in "10,5,5" the second
    // comma ends it. A whole number stops at a comma, a point or an exponent: "10,5" gives 10 and
    // "1e3" gives 1. White space on either side is not reported, but a semicolon is.
    const std::vector<NumberCase> cases = {
        {"<Light Range=\"10,5\"", 10.5, nullptr},
        {"<Light Range=\"-0,25\"", -0.25, nullptr},
        {"<Light Range=\"10.5\"", 10.5, nullptr},
        {"<Light Range=\" 7 \"", 7, nullptr},
        {"<Light Range=\"10,5,5\"", 10.5,
         "[Warning] [Map] Light Range \"10,5,5\" has more than a number, using 10.5"},
        {"<Light Range=\"2m\"", 2,
         "[Warning] [Map] Light Range \"2m\" has more than a number, using 2"},
        {"<Light R=\"4abc\"", 4,
         "[Warning] [Map] Light R \"4abc\" has more than a number, using 4"},
        {"<Ped Group=\"1.5\"", 1,
         "[Warning] [Map] Ped Group \"1.5\" has more than a number, using 1"},
        {"<Ped Money=\"1e3\"", 1,
         "[Warning] [Map] Ped Money \"1e3\" has more than a number, using 1"},
        {"<Ped Money=\"10,5\"", 10,
         "[Warning] [Map] Ped Money \"10,5\" has more than a number, using 10"},
        {"<Object LOD=\"0x10\"", 0,
         "[Warning] [Map] Object LOD \"0x10\" has more than a number, using 0"},
        {"<Object Hash=\"12345 \"", 12345, nullptr},
        {"<Object Hash=\"12345;\"", 12345,
         "[Warning] [Map] Object Hash \"12345;\" has more than a number, using 12345"},
        {"<Effect Scale=\"0,5\"", 0.5, nullptr},
    };
    for (const NumberCase& c : cases) {
        MapReading reading = Read(std::string("<Map>") + c.element + "/></Map>");
        ASSERT_TRUE(reading.map) << c.element;
        // Compared as floats, since the fields are of that precision while the table holds
        // doubles.
        EXPECT_FLOAT_EQ(ValueOf(*reading.map, c.element), c.value) << c.element;
        std::vector<std::string> warnings = Warnings(reading);
        // The short elements also draw warnings for missing attributes, so the expected line is
        // searched for and not compared with the whole list.
        const bool reported = c.warning != nullptr && std::find(warnings.begin(), warnings.end(),
                                                                c.warning) != warnings.end();
        EXPECT_EQ(reported, c.warning != nullptr) << c.element;
        for (const std::string& line : warnings) {
            // A number read in full must draw no such complaint about any attribute; other
            // warnings are let through.
            if (c.warning == nullptr) {
                EXPECT_EQ(line.find("more than a number"), std::string::npos) << c.element;
            }
        }
    }
}

TEST(MapReaderRanges, ValuesOutsideTheirRangeAreBroughtIntoItWithAWarning) {
    struct Case {
        const char* element;
        const char* warning;
    };
    // Most values go to the nearer end of their range, such as 25 hours to 23. Preset is an index
    // with no sensible neighbour, so it falls back to -1. The lowest ped scale is the float
    // nearest 0.01, printed with enough digits to show as 0.0099999998. The last LOD is the
    // smallest 32-bit integer, which must still be read as a number and then raised to 0.
    const std::vector<Case> cases = {
        {"<WorldSettings SnowCoverage=\"99\"",
         "WorldSettings SnowCoverage 99 is out of range, using 3"},
        {"<WorldSettings SnowCoverage=\"-1\"",
         "WorldSettings SnowCoverage -1 is out of range, using 0"},
        {"<WorldSettings Time_Hour=\"25\" Time_Minutes=\"1\" Time_Seconds=\"1\"",
         "WorldSettings Time_Hour 25 is out of range, using 23"},
        {"<WorldSettings Time_Hour=\"1\" Time_Minutes=\"61\" Time_Seconds=\"1\"",
         "WorldSettings Time_Minutes 61 is out of range, using 59"},
        {"<WorldSettings Time_Hour=\"1\" Time_Minutes=\"1\" Time_Seconds=\"-3\"",
         "WorldSettings Time_Seconds -3 is out of range, using 0"},
        {"<Light R=\"999\"", "Light R 999 is out of range, using 255"},
        {"<Light G=\"-20\"", "Light G -20 is out of range, using 0"},
        {"<Light B=\"256\"", "Light B 256 is out of range, using 255"},
        {"<Ped Group=\"17\"", "Ped Group 17 is out of range, using 4"},
        {"<Ped Group=\"-1\"", "Ped Group -1 is out of range, using 0"},
        {"<Ped Scale=\"0\"", "Ped Scale 0 is out of range, using 0.0099999998"},
        {"<Ped Scale=\"-1\"", "Ped Scale -1 is out of range, using 0.0099999998"},
        {"<Effect Scale=\"-1\"", "Effect Scale -1 is out of range, using 0"},
        {"<Effect Scale=\"99\"", "Effect Scale 99 is out of range, using 10"},
        {"<Ped Preset=\"99999\"", "Ped Preset 99999 is out of range, using -1 (no preset)"},
        {"<Ped Preset=\"-7\"", "Ped Preset -7 is out of range, using -1 (no preset)"},
        {"<Object LOD=\"-5\"", "Object LOD -5 is out of range, using 0"},
        {"<Object LOD=\"-2147483648\"", "Object LOD -2147483648 is out of range, using 0"},
    };
    for (const Case& c : cases) {
        MapReading reading = Read(std::string("<Map>") + c.element + "/></Map>");
        ASSERT_TRUE(reading.map) << c.element;
        std::vector<std::string> warnings = Warnings(reading);
        EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                            std::string("[Warning] [Map] ") + c.warning),
                  warnings.end())
            << c.element;
    }
    // The cases above look at the warnings alone; this map checks that the values stored are the
    // ones the warnings name.
    MapReading reading =
        Read("<Map><WorldSettings SnowCoverage=\"99\" Time_Hour=\"25\" Time_Minutes=\"61\" "
             "Time_Seconds=\"61\"/><Light R=\"999\" G=\"-20\" B=\"7\"/><Ped Group=\"17\" "
             "Scale=\"-1\" Preset=\"99999\"/><Effect Scale=\"0\"/><Object LOD=\"-5\"/></Map>");
    ASSERT_TRUE(reading.map);
    const MapData& map = *reading.map;
    EXPECT_EQ(map.worldSettings->SnowCoverage, 3);
    // Clock parts that are out of range still count as given, so the clock has a value once all
    // three are brought into range.
    ASSERT_TRUE(map.worldSettings->clock);
    EXPECT_EQ(map.worldSettings->clock->hour, 23);
    EXPECT_EQ(map.worldSettings->clock->minutes, 59);
    EXPECT_EQ(map.worldSettings->clock->seconds, 59);
    EXPECT_EQ(map.lights[0].R, 255);
    EXPECT_EQ(map.lights[0].G, 0);
    EXPECT_EQ(map.lights[0].B, 7);
    EXPECT_EQ(map.peds[0].Group, 4);
    // The reader must store the very float 0.01f, not a value merely close to it.
    EXPECT_EQ(map.peds[0].Scale, 0.01f);
    EXPECT_EQ(map.peds[0].Preset, -1);
    // A scale of 0 is kept for an effect, whereas a ped's is raised to 0.01.
    EXPECT_EQ(map.effects[0].Scale, 0.0f) << "the effect menu goes down to 0";
    EXPECT_EQ(map.objects[0].LOD, 0);
}

TEST(MapReaderRanges, ValuesAtTheEndsOfTheirRangesAreKeptSilently) {
    // Every attribute whose absence would be reported is present, which is why the whole list of
    // warnings can be required to be empty.
    MapReading reading =
        Read("<Map><WorldSettings Guarmahorizon=\"false\" NoTrains=\"false\" Weather=\"-1\" "
             "Time_Freezed=\"false\" SnowCoverage=\"3\" Time_Hour=\"23\" Time_Minutes=\"59\" "
             "Time_Seconds=\"0\"/><Light id=\"1\" Position_x=\"0\" Position_y=\"0\" "
             "Position_z=\"0\" R=\"0\" G=\"255\" B=\"0\" Range=\"1\" Intensity=\"1\"/></Map>");
    ASSERT_TRUE(reading.map);
    EXPECT_TRUE(Warnings(reading).empty());
    EXPECT_EQ(reading.map->worldSettings->clock->hour, 23);
    EXPECT_EQ(reading.map->lights[0].G, 255);
    // These elements leave out required attributes and so do draw warnings; only the words "out of
    // range" must not be among them. Group is tried at 0 and 4, Preset at 0 and 25, Scale at 0.01
    // and 20. LOD has 0 as its lower end, and 99999 passes too.
    for (const char* ped : {"<Ped Group=\"0\" Preset=\"0\" Scale=\"0.01\"/>",
                            "<Ped Group=\"4\" Preset=\"25\" Scale=\"20\"/>", "<Object LOD=\"0\"/>",
                            "<Object LOD=\"99999\"/>"}) {
        MapReading one = Read(std::string("<Map>") + ped + "</Map>");
        for (const std::string& line : Warnings(one))
            EXPECT_EQ(line.find("out of range"), std::string::npos) << ped << ": " << line;
    }
}

TEST(MapReaderContent, EverythingPassedOverGetsOneWarning) {
    struct Case {
        const char* body;
        std::vector<std::string> warnings;
    };
    const std::vector<Case> cases = {
        {"<PickupObject PickupHash=\"0\" ModelHash=\"5\" Position_x=\"1\" Position_y=\"1\" "
         "Position_z=\"1\"/>",
         {"[Warning] [Map] PickupObject with PickupHash 0 is not placed"}},
        {"<PickupObject PickupHash=\"5\" ModelHash=\"0\" Position_x=\"1\" Position_y=\"1\" "
         "Position_z=\"1\"/>",
         {"[Warning] [Map] PickupObject with ModelHash 0 is not placed"}},
        {"<object/>", {"[Warning] [Map] Unknown element <object> on line 1 ignored"}},
        {"\n<Objects>\n<Object/>\n<Object/>\n</Objects>",
         {"[Warning] [Map] Unknown element <Objects> on line 2 ignored, with the 2 elements "
          "inside it"}},
        {"<Ped Hash=\"1\"><Object/></Ped>",
         {"[Warning] [Map] Ped on line 1 holds 1 element, ignored"}},
        {"<WorldSettings Weather=\"3\"/>\n<WorldSettings Weather=\"4\"/>",
         {"[Warning] [Map] A second WorldSettings on line 2 ignored; the first one is used"}},
        {"<Spawnpoint Set=\"true\"/><Spawnpoint Set=\"true\"/><Spawnpoint/>",
         {"[Warning] [Map] A second Spawnpoint on line 1 ignored; the first one is used",
          "[Warning] [Map] A second Spawnpoint on line 1 ignored; the first one is used"}},
    };
    for (const Case& c : cases) {
        MapReading reading = Read(std::string("<Map>") + c.body + "</Map>");
        ASSERT_TRUE(reading.map) << c.body;
        std::vector<std::string> warnings = Warnings(reading);
        for (const std::string& expected : c.warnings)
            EXPECT_EQ(std::count(warnings.begin(), warnings.end(), expected),
                      std::count(c.warnings.begin(), c.warnings.end(), expected))
                << c.body << "\n"
                << expected;
    }
    // tinyxml2 accepts further elements after the root, so the reader itself has to notice and
    // report them.
    MapReading after = Read("<Map/>\n<Object/>");
    ASSERT_TRUE(after.map);
    EXPECT_EQ(Warnings(after),
              std::vector<std::string>{"[Warning] [Map] Element <Object> on line 2 after the Map "
                                       "element ignored"});
    // The Object is reported, and not added to the map that was already closed.
    EXPECT_TRUE(after.map->objects.empty());

    // The first of two is the one used.
    MapReading two = Read("<Map><WorldSettings Weather=\"3\"/><WorldSettings Weather=\"4\"/>"
                          "<Spawnpoint Set=\"true\" Position_x=\"1\"/>"
                          "<Spawnpoint Set=\"true\" Position_x=\"2\"/></Map>");
    ASSERT_TRUE(two.map);
    EXPECT_EQ(two.map->worldSettings->Weather, 3);
    EXPECT_EQ(two.map->spawnpoint->position.x, 1.0f);
}

// Every element and every field with a value other than its default.
MapData EveryField() {
    // The round-trip test can only notice a lost field if its value differs from the default, so a
    // field added to the format needs such a value here. The values must also lie within the
    // reader's ranges, as that test allows no warnings.
    MapData map;
    map.Creator = "Arthur";
    MapWorldSettings world;
    world.DisablePeds = true;
    world.Guarmahorizon = true;
    world.SnowCoverage = 3;
    world.NoTrains = true;
    world.Weather = 21;
    world.clock = MapClock{23, 59, 58};
    world.Time_Freezed = true;
    // Gives 1 to 6 over and over, index 0 getting 1, 5 getting 6 and 6 getting 1 again. These stay
    // within the allowed 0 to 6 and are never 0.
    for (std::size_t i = 0; i < world.relations.size(); ++i)
        world.relations[i] = static_cast<std::int32_t>(i % 6) + 1;
    map.worldSettings = world;
    map.spawnpoint = MapSpawnpoint{true, Vector3(-1.5f, 2.25f, 3.125f)};
    MapObject o;
    // A hash above the signed range is held as a negative number.
    o.Hash = -1354153129;
    o.position = Vector3(1.5f, -2.25f, 100);
    o.rotation = Vector3(10, 20, 90);
    o.TextureVariation = 3;
    o.Dynamic = false;
    o.LOD = 250;
    o.BlipHash = -1234;
    o.BlipType = 3;
    o.Script = "door.chai";
    o.Frozen = true;
    map.objects.push_back(o);
    MapPickup p;
    p.PickupHash = -559826393;
    p.ModelHash = 1038048418;
    // An absent Glow is read as 1, so only 0 shows that the attribute was written and read.
    p.Glow = 0;
    p.Time = 1500;
    p.BlipHash = -1482012664;
    p.BlipType = 2;
    p.position = Vector3(-100.125f, 50, 7.0001f);
    p.rotation = Vector3(5, -6, 180);
    map.pickups.push_back(p);
    // Filled by position, so the order must follow the fields of MapLight.
    map.lights.push_back(MapLight{41, Vector3(1, 2, 3), 1, 128, 0, 5.5f, 70, "lamp.chai"});
    MapEffect e;
    e.id = 51;
    e.position = Vector3(4, 5, 6);
    e.Asset = "scr_dm_ftb";
    e.Effect = "scr_mp_chest_spawn_smoke";
    e.Scale = 2.5f;
    e.offset = Vector3(0.1f, 0.2f, -0.5f);
    e.rotation = Vector3(15, -30, 270);
    map.effects.push_back(e);
    map.vehicles.push_back(
        MapVehicle{61, -1234567, Vector3(100, 200, 30), Vector3(1.5f, -2.5f, 180)});
    MapPed ped;
    ped.id = 31;
    // Given together with Weapon, as an armed ped without it would draw the warning about the
    // weapon's own hash.
    ped.WeaponHash = 379542007;
    ped.Hash = -1916290434;
    ped.Preset = 25;
    // Each slot gets its own number from 11 up, so two slots swapped between reader and writer
    // would show in the text.
    for (std::size_t i = 0; i < ped.outfit.size(); ++i)
        ped.outfit[i] = static_cast<GameHash>(11 + i);
    ped.position = Vector3(-7.5f, 8.25f, 9.125f);
    ped.rotation = Vector3(1, 2, 3);
    ped.Handcuffed = true;
    ped.Anklecuffed = true;
    ped.Weapon = 14;
    ped.Money = 12345;
    ped.Gravity = false;
    ped.Scale = 0.75f;
    ped.Scenario = "WORLD_HUMAN_SMOKE";
    ped.Task = 4;
    ped.Group = 4;
    ped.Script = "guard.chai";
    // Steps through -0.25, -0.125, 0, 0.125, 0.25, 0.375 and 0.5, then starts over. Multiples of
    // an eighth are exact in a float, so printing and reading cannot change them.
    for (std::size_t i = 0; i < ped.faceFeatures.size(); ++i)
        ped.faceFeatures[i] = 0.125f * static_cast<float>(i % 7) - 0.25f;
    ped.Coat = 21;
    ped.Gunbelt = 22;
    ped.Drunk = true;
    ped.DropWeaponOnDeath = true;
    map.peds.push_back(ped);
    // The hash must not be 0, or the reader would refuse the record.
    map.deletedObjects.push_back(MapDeletedObject{-1354153129, Vector3(1, 2, 4)});
    return map;
}

TEST(MapRoundTrip, AMapWithEveryFieldReadsBackWholeAndWritesTheSameText) {
    const std::string first = Written(EveryField());
    MapReading reading = Read(first);
    ASSERT_TRUE(reading.map);
    // An empty list means that the writer puts out every attribute whose absence the reader
    // reports.
    EXPECT_TRUE(Warnings(reading).empty());
    // Comparing the second text with the first covers all fields at once: one that is written but
    // not read would come back with its default and change the text.
    EXPECT_EQ(WithoutIds(Written(*reading.map)), WithoutIds(first));

    // The fields that used to be written and never read, one by one.
    const MapData& map = *reading.map;
    EXPECT_EQ(map.objects[0].TextureVariation, 3);
    EXPECT_EQ(map.objects[0].LOD, 250);
    EXPECT_TRUE(map.objects[0].Frozen);
    EXPECT_EQ(map.pickups[0].Glow, 0);
    EXPECT_EQ(map.pickups[0].Time, 1500);
    EXPECT_EQ(map.pickups[0].rotation.z, 180.0f);
    EXPECT_EQ(map.pickups[0].rotation.y, -6.0f);
    EXPECT_FALSE(map.peds[0].Gravity);
    EXPECT_EQ(map.peds[0].Coat, 21);
    EXPECT_EQ(map.peds[0].Gunbelt, 22);
    EXPECT_TRUE(map.peds[0].Drunk);
    EXPECT_TRUE(map.peds[0].DropWeaponOnDeath);
}

TEST(MapRoundTrip, AnObjectsLodIsKeptWithoutAScript) {
    // Everything but the hash and the LOD keeps its default, so the LOD has to survive without the
    // Script that goes with it in EveryField.
    MapData map;
    MapObject o;
    o.Hash = 5;
    o.LOD = 250;
    map.objects.push_back(o);
    MapReading reading = Read(Written(map));
    ASSERT_TRUE(reading.map);
    EXPECT_EQ(reading.map->objects[0].LOD, 250);
    EXPECT_FALSE(reading.map->objects[0].Script.has_value());
}

TEST(MapRoundTrip, TheEveryFieldFixtureIsTheWritersOwnText) {
    const std::string fixture = Fixture("every_field_map.xml");
    MapReading reading = Read(fixture);
    ASSERT_TRUE(reading.map);
    EXPECT_TRUE(Warnings(reading).empty());
    // Ties the stored file to the writer: a change in the order, spelling or number format of what
    // is written fails here until the fixture is made anew.
    EXPECT_EQ(WithoutIds(Written(*reading.map)), WithoutIds(fixture));
}

// The attributes the format gained are written only when set, so a map
// without them is the text it always was, and reads as it always did.
TEST(MapRoundTrip, MapsWithoutTheNewerAttributesReadAndWriteAsBefore) {
    const std::string golden = Fixture("golden_map.xml");
    MapReading reading = Read(golden);
    ASSERT_TRUE(reading.map);
    EXPECT_EQ(WithoutIds(Written(*reading.map)), WithoutIds(golden));
    const MapData& map = *reading.map;
    // Attributes missing from the file must come back as values the writer leaves out again: false
    // for Frozen, Drunk and DropWeaponOnDeath, -1 for Coat and Gunbelt, true for Gravity.
    EXPECT_FALSE(map.objects[1].Frozen);
    EXPECT_EQ(map.peds[1].Coat, -1);
    EXPECT_EQ(map.peds[1].Gunbelt, -1);
    EXPECT_FALSE(map.peds[1].Drunk);
    EXPECT_FALSE(map.peds[1].DropWeaponOnDeath);
    EXPECT_TRUE(map.peds[1].Gravity);
    EXPECT_EQ(map.pickups[0].Glow, 1);

    // Two elements with nothing but their hashes, to see the defaults apart from the fixture.
    MapReading bare = Read("<Map><Object Hash=\"5\"/><PickupObject PickupHash=\"1\" "
                           "ModelHash=\"2\"/></Map>");
    ASSERT_TRUE(bare.map);
    EXPECT_FALSE(bare.map->objects[0].LOD.has_value()) << "the game's own LOD distance";
    EXPECT_EQ(bare.map->pickups[0].Glow, 1);
    EXPECT_EQ(bare.map->pickups[0].rotation.z, 0.0f);
    // The rotation of a pickup is taken as 0 without a warning; lines about its missing position
    // are still allowed.
    for (const std::string& line : Warnings(bare))
        EXPECT_EQ(line.find("PickupObject without Rotation"), std::string::npos) << line;
}

} // namespace
