// The map reader on documents in memory: refusals, defaults with their
// Warning lines, range checks against the catalogues, hashes in both
// notations, deleted objects and script names.
#include "formats/MapReader.h"
#include "host/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks what ReadMapDocument makes of small documents held in memory. Read parses a text with
// tinyxml2 and passes the parse result on with the document, so that parse failures reach the
// reader too. Each test then looks at the two halves of the MapReading: the map, with the values
// kept or put in place of bad ones, and the report, which Lines and Warnings turn into plain
// strings. Where a test compares the whole list of strings, the order of the lines and the absence
// of others are checked as well.
MapReading Read(const std::string& text) {
    tinyxml2::XMLDocument document;
    tinyxml2::XMLError parsed = document.Parse(text.c_str(), text.size());
    return ReadMapDocument(parsed, document);
}

std::vector<std::string> Lines(const ReadReport& report) {
    // Indexed by the line's level, so the order here must follow the values of Note, Warning and
    // Error.
    const char* names[] = {"[Note] ", "[Warning] ", "[Error] "};
    std::vector<std::string> lines;
    for (const ReportLine& line : report.lines)
        lines.push_back(names[line.level] + line.text);
    return lines;
}

// The lines after "| File Loaded".
std::vector<std::string> Warnings(const MapReading& reading) {
    std::vector<std::string> lines = Lines(reading.report);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; the check
    // below keeps front() and erase() off an empty list.
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
        EXPECT_EQ(lines.front(), "[Note] | File Loaded");
        lines.erase(lines.begin());
    }
    return lines;
}

TEST(MapReader, RefusesDocumentsWithoutAMapRootFirst) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
        // Whether the reader also asks for a message window, with the text kMapRootErrorWindow.
        bool window;
    };
    const std::string root = std::string("[Error] ") + kMapRootErrorLine;
    // The first three texts fail in the parser, which gives code 13 for a document with nothing in
    // it and 14 for mismatched tags. The others parse, so "File Loaded" is noted before the reader
    // refuses them: the very first node must be an element spelled exactly Map, and even a
    // declaration or comment ahead of it is too much.
    const std::vector<Case> cases = {
        {"", {"[Error] Map load failed Error code:13"}, false},
        {"   \n", {"[Error] Map load failed Error code:13"}, false},
        {"<Map><Object></Map>", {"[Error] Map load failed Error code:14"}, false},
        {"<?xml version=\"1.0\"?>\n<Map/>", {"[Note] | File Loaded", root}, true},
        {"<!-- saved by hand -->\n<Map/>", {"[Note] | File Loaded", root}, true},
        {"<Maps/>", {"[Note] | File Loaded", root}, true},
        {"<map/>", {"[Note] | File Loaded", root}, true},
        {"text<Map/>", {"[Note] | File Loaded", root}, true},
    };
    for (const Case& c : cases) {
        MapReading reading = Read(c.text);
        EXPECT_FALSE(reading.map.has_value()) << c.text;
        EXPECT_EQ(Lines(reading.report), c.lines) << c.text;
        // Only a document that parsed but has the wrong root brings up the window; a parse failure
        // is reported by its line alone.
        EXPECT_EQ(reading.report.windows, c.window ? std::vector<std::string>{kMapRootErrorWindow}
                                                   : std::vector<std::string>{})
            << c.text;
    }
}

TEST(MapReader, AnEmptyMapHasNoEntitiesNoWorldSettingsAndNoSpawnpoint) {
    MapReading reading = Read("<Map/>");
    ASSERT_TRUE(reading.map);
    EXPECT_TRUE(Warnings(reading).empty());
    // Both stay without a value, which is how a map that lacks the element differs from one whose
    // element is empty and gets defaults.
    EXPECT_FALSE(reading.map->worldSettings.has_value());
    EXPECT_FALSE(reading.map->spawnpoint.has_value());
    EXPECT_TRUE(reading.map->objects.empty());
    EXPECT_TRUE(reading.map->peds.empty());
}

// Each element with nothing but what the reader defaults silently, or with
// required attributes left out: the values used and the Warning lines.
TEST(MapReader, MissingAttributesGetDefaultsAndRequiredOnesAWarning) {
    struct Case {
        const char* element;
        std::vector<std::string> warnings;
    };
    // Lines are expected in the order the reader makes them. Some absences are silent: an Object
    // without Hash, a Vehicle without Rotation_z, and a WorldSettings without its relations get no
    // line. For the PickupObject the line about the zero PickupHash comes before the one about the
    // missing coordinate.
    const std::vector<Case> cases = {
        {"<Object Position_x=\"1\" Position_y=\"2\" Position_z=\"3\" Rotation_x=\"0\" "
         "Rotation_y=\"0\" Rotation_z=\"0\"/>",
         {}},
        {"<Object/>",
         {"[Warning] [Map] Object without Position_x, using 0",
          "[Warning] [Map] Object without Position_y, using 0",
          "[Warning] [Map] Object without Position_z, using 0",
          "[Warning] [Map] Object without Rotation_x, using 0",
          "[Warning] [Map] Object without Rotation_y, using 0",
          "[Warning] [Map] Object without Rotation_z, using 0"}},
        {"<Light id=\"5\" Position_x=\"1\" Position_y=\"2\" Position_z=\"3\"/>",
         {"[Warning] [Map] Light without R, using 255",
          "[Warning] [Map] Light without G, using 255",
          "[Warning] [Map] Light without B, using 255",
          "[Warning] [Map] Light without Range, using 10",
          "[Warning] [Map] Light without Intensity, using 100"}},
        {"<Vehicle Hash=\"7\" Position_x=\"1\" Position_y=\"2\" Position_z=\"3\" Rotation_x=\"0\" "
         "Rotation_y=\"0\"/>",
         {}},
        {"<Vehicle Position_x=\"1\" Position_y=\"2\" Position_z=\"3\" Rotation_x=\"0\"/>",
         {"[Warning] [Map] Vehicle without Hash, using 0",
          "[Warning] [Map] Vehicle without Rotation_y, using 0"}},
        {"<Effect Position_x=\"1\" Position_y=\"2\" Position_z=\"3\" Offset_x=\"0\" Offset_y=\"0\" "
         "Offset_z=\"0\" Rotation_x=\"0\" Rotation_y=\"0\" Rotation_z=\"0\"/>",
         {"[Warning] [Map] Effect without Asset, using \"\"",
          "[Warning] [Map] Effect without Effect, using \"\"",
          "[Warning] [Map] Effect without Scale, using 1"}},
        {"<PickupObject Position_x=\"1\" Position_y=\"2\"/>",
         {"[Warning] [Map] PickupObject with PickupHash 0 is not placed",
          "[Warning] [Map] PickupObject without Position_z, using 0"}},
        {"<DeletedObject Hash=\"9\" Position_x=\"1\" Position_y=\"2\"/>",
         {"[Warning] [Map] DeletedObject without Position_z, using 0"}},
        {"<Spawnpoint Position_x=\"1\" Position_y=\"2\" Position_z=\"3\"/>",
         {"[Warning] [Map] Spawnpoint without Set, using false"}},
        {"<WorldSettings/>",
         {"[Warning] [Map] WorldSettings without Guarmahorizon, using false",
          "[Warning] [Map] WorldSettings without NoTrains, using false",
          "[Warning] [Map] WorldSettings without SnowCoverage, using 0",
          "[Warning] [Map] WorldSettings without Weather, using -1",
          "[Warning] [Map] WorldSettings without Time_Hour, using 0",
          "[Warning] [Map] WorldSettings without Time_Minutes, using 0",
          "[Warning] [Map] WorldSettings without Time_Seconds, using 0",
          "[Warning] [Map] WorldSettings without Time_Freezed, using false"}},
    };
    for (const Case& c : cases) {
        MapReading reading = Read(std::string("<Map>") + c.element + "</Map>");
        ASSERT_TRUE(reading.map) << c.element;
        // Comparing the full list also proves that the silent defaults stay silent.
        EXPECT_EQ(Warnings(reading), c.warnings) << c.element;
    }
}

TEST(MapReader, DefaultsOfAnEmptyPedAndItsWarnings) {
    MapReading reading = Read("<Map><Ped/></Map>");
    ASSERT_TRUE(reading.map);
    ASSERT_EQ(reading.map->peds.size(), 1u);
    const MapPed& ped = reading.map->peds[0];
    EXPECT_EQ(ped.Hash, 0);
    // For Preset, the outfit items and Weapon, -1 stands for none, as 0 is a usable index for
    // Preset and Weapon.
    EXPECT_EQ(ped.Preset, -1);
    for (GameHash item : ped.outfit)
        EXPECT_EQ(item, -1);
    EXPECT_EQ(ped.Weapon, -1);
    EXPECT_FALSE(ped.WeaponHash);
    EXPECT_EQ(ped.Scale, 1.0f);
    EXPECT_EQ(ped.Task, 0);
    EXPECT_FALSE(ped.Anklecuffed);
    EXPECT_FALSE(ped.Script);
    // The expected list is built in the reader's order: Hash, six axes, Scale, ten outfit slots,
    // Handcuffed, then Task, Group and Money, 22 lines in all. Preset, Weapon, Anklecuffed and
    // Script are defaulted above without a line, so they must not be added here.
    std::vector<std::string> expected = {"[Warning] [Map] Ped without Hash, using 0"};
    for (const char* axis :
         {"Position_x", "Position_y", "Position_z", "Rotation_x", "Rotation_y", "Rotation_z"})
        expected.push_back(std::string("[Warning] [Map] Ped without ") + axis + ", using 0");
    expected.push_back("[Warning] [Map] Ped without Scale, using 1");
    for (const char* slot :
         {"Hat", "Hair", "Pants", "Mask", "Badge", "Chaps", "Boots", "Shirt", "Vest", "Gloves"})
        expected.push_back(std::string("[Warning] [Map] Ped without ") + slot + ", using -1");
    for (const char* name : {"Handcuffed"})
        expected.push_back(std::string("[Warning] [Map] Ped without ") + name + ", using false");
    for (const char* name : {"Task", "Group", "Money"})
        expected.push_back(std::string("[Warning] [Map] Ped without ") + name + ", using 0");
    EXPECT_EQ(Warnings(reading), expected);
}

TEST(MapReader, OutOfRangeIndicesAreReplacedWithAWarning) {
    struct Case {
        const char* element;
        std::string warning;
    };
    // The elements are left open, and the loop closes them with "/>". Blip types, tasks, weapons
    // and weather fall back to the value that means none or default, whereas relations are brought
    // to the nearer end of 0 to 6: 7 becomes 6 and -4 becomes 0.
    const std::vector<Case> cases = {
        {"<Object BlipHash=\"5\" BlipType=\"155\" ",
         "Object BlipType 155 is out of range, using 0 (no blip)"},
        {"<Object BlipHash=\"5\" BlipType=\"-1\" ",
         "Object BlipType -1 is out of range, using 0 (no blip)"},
        {"<PickupObject BlipType=\"999\" ",
         "PickupObject BlipType 999 is out of range, using 0 (no blip)"},
        {"<Ped Task=\"7\" ", "Ped Task 7 is out of range, using 0 (wander)"},
        {"<Ped Weapon=\"100000\" WeaponHash=\"5\" ",
         "Ped Weapon 100000 is out of range, using -1 (unarmed)"},
        {"<WorldSettings Weather=\"22\" ",
         "WorldSettings Weather 22 is out of range, using -1 (the game's weather)"},
        {"<WorldSettings Weather=\"-2\" ",
         "WorldSettings Weather -2 is out of range, using -1 (the game's weather)"},
        {"<WorldSettings Group_2_And_5_Relation=\"7\" ",
         "WorldSettings Group_2_And_5_Relation 7 is out of range, using 6"},
        {"<WorldSettings Player_And_Group_1_Relation=\"-4\" ",
         "WorldSettings Player_And_Group_1_Relation -4 is out of range, using 0"},
    };
    for (const Case& c : cases) {
        MapReading reading = Read(std::string("<Map>") + c.element + "/></Map>");
        ASSERT_TRUE(reading.map) << c.element;
        std::vector<std::string> warnings = Warnings(reading);
        // The line is looked for among others, because these short elements also draw warnings for
        // the attributes they leave out.
        EXPECT_NE(std::find(warnings.begin(), warnings.end(), "[Warning] [Map] " + c.warning),
                  warnings.end())
            << c.element;
    }
    MapReading reading = Read("<Map><Object BlipHash=\"5\" BlipType=\"155\"/><Ped Task=\"7\" "
                              "Weapon=\"100000\" WeaponHash=\"5\"/><WorldSettings Weather=\"22\" "
                              "Group_2_And_5_Relation=\"7\"/></Map>");
    ASSERT_TRUE(reading.map);
    EXPECT_EQ(reading.map->objects[0].BlipType, 0);
    // A blip type out of range takes the blip hash with it: the 5 in the file is not kept beside
    // type 0.
    EXPECT_EQ(reading.map->objects[0].BlipHash, 0);
    EXPECT_EQ(reading.map->peds[0].Task, 0);
    EXPECT_EQ(reading.map->peds[0].Weapon, -1);
    // The given WeaponHash of 5 is dropped as well, since a ped that falls back to -1 is unarmed.
    EXPECT_FALSE(reading.map->peds[0].WeaponHash);
    EXPECT_EQ(reading.map->worldSettings->Weather, -1);
    // Index 13 fits the pairs counted in order: the player with groups 1 to 6 at 0 to 5, group 1
    // with 2 to 6 at 6 to 10, then 2 with 3, 4 and 5 at 11, 12 and 13.
    EXPECT_EQ(reading.map->worldSettings->relations[13], 6);
}

TEST(MapReader, KeepsEveryIndexTheCataloguesKnow) {
    // The far side of the limits tested above: blip type 154 and weather 21 are each one below the
    // first refused value. Weapon 0 is a real entry, so its hash is kept, and a negative hash is
    // as good as any other.
    MapReading reading = Read("<Map><Object BlipHash=\"5\" BlipType=\"154\"/><Ped Task=\"4\" "
                              "Weapon=\"0\" WeaponHash=\"-5\"/><WorldSettings Weather=\"21\" "
                              "Group_5_And_6_Relation=\"6\"/></Map>");
    ASSERT_TRUE(reading.map);
    EXPECT_EQ(reading.map->objects[0].BlipType, 154);
    EXPECT_EQ(reading.map->peds[0].Task, 4);
    EXPECT_EQ(reading.map->peds[0].Weapon, 0);
    EXPECT_EQ(reading.map->peds[0].WeaponHash, -5);
    EXPECT_EQ(reading.map->worldSettings->Weather, 21);
    // The last of the 21 pairs, groups 5 and 6.
    EXPECT_EQ(reading.map->worldSettings->relations[20], 6);
}

TEST(MapReader, HashesReadInSignedAndUnsignedNotation) {
    // The first two are one hash in two notations: 4294967296 - 1354153129 = 2940814167, the same
    // 32 bits. The third is one more than 32 bits can hold, so it is refused as unreadable and not
    // wrapped round.
    MapReading reading = Read("<Map><Object Hash=\"2940814167\"/><Object Hash=\"-1354153129\"/>"
                              "<Object Hash=\"4294967296\"/><Object Hash=\"abc\"/></Map>");
    ASSERT_TRUE(reading.map);
    ASSERT_EQ(reading.map->objects.size(), 4u);
    EXPECT_EQ(reading.map->objects[0].Hash, static_cast<GameHash>(0xAF494357u));
    EXPECT_EQ(reading.map->objects[1].Hash, static_cast<GameHash>(0xAF494357u));
    EXPECT_EQ(reading.map->objects[2].Hash, 0);
    EXPECT_EQ(reading.map->objects[3].Hash, 0);
    std::vector<std::string> warnings = Warnings(reading);
    // The warning quotes the text as it stands in the file, which lets the player search for it.
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "[Warning] [Map] Object Hash \"4294967296\" is not readable, using 0"),
              warnings.end());
    EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                        "[Warning] [Map] Object Hash \"abc\" is not readable, using 0"),
              warnings.end());
}

TEST(MapReader, DeletedObjectsAreKeptWheneverTheirHashIsNotZero) {
    MapReading reading = Read(
        "<Map><DeletedObject Hash=\"5\" Position_x=\"1\" Position_y=\"2\" Position_z=\"0\"/>"
        "<DeletedObject Hash=\"0\" Position_x=\"1\" Position_y=\"2\" Position_z=\"3\"/>"
        "<DeletedObject Hash=\"6\" Position_x=\"0\" Position_y=\"0\" Position_z=\"0\"/></Map>");
    ASSERT_TRUE(reading.map);
    // Only the zero hash drops a record. The third one lies at the origin and is kept, so a
    // position of all zeros does not mark a deleted object as invalid.
    ASSERT_EQ(reading.map->deletedObjects.size(), 2u);
    EXPECT_EQ(reading.map->deletedObjects[0].Hash, 5);
    EXPECT_EQ(reading.map->deletedObjects[1].Hash, 6);
    EXPECT_EQ(Warnings(reading), std::vector<std::string>{"[Warning] [DeletedObject] - Invalid!"});
}

TEST(MapReader, ScriptNamesMustNameAFileInsideTheScriptsFolder) {
    struct Case {
        const char* name;
        // No value would mean that the attribute is absent. A refused name becomes an empty
        // string, the same as an empty name in the file.
        std::optional<std::string> kept;
    };
    // Spaces within a name are fine. Either kind of slash, a colon and a control character are
    // not; the last is written as a character reference, so the check must work on the decoded
    // value.
    const std::vector<Case> cases = {
        {"door.chai", "door.chai"},
        {"my script.chai", "my script.chai"},
        {"", ""},
        {"../settings.xml", ""},
        {"..\\..\\x.chai", ""},
        {"sub/x.chai", ""},
        {"C:x.chai", ""},
        {"a&#9;b.chai", ""},
    };
    for (const Case& c : cases) {
        // The rule has to hold for each of the three kinds that carry a script. The loop variable
        // is a std::string so that the comparisons below compare text, not pointers.
        for (const std::string kind : {"Object", "Ped", "Light"}) {
            MapReading reading =
                Read(std::string("<Map><") + kind + " Script=\"" + c.name + "\"/></Map>");
            ASSERT_TRUE(reading.map);
            const std::optional<std::string>& script =
                kind == "Object" ? reading.map->objects[0].Script
                : kind == "Ped"  ? reading.map->peds[0].Script
                                 : reading.map->lights[0].Script;
            EXPECT_EQ(script, c.kept) << kind << " " << c.name;
        }
    }
    MapReading none = Read("<Map><Object/></Map>");
    EXPECT_FALSE(none.map->objects[0].Script.has_value());
}

TEST(MapReader, AttributeOrderUnknownAttributesAndCollisionDoNotMatter) {
    // The same object twice, with its attributes in a different order and opposite Collision
    // values; the first also has an attribute the format does not know.
    MapReading reading =
        Read("<Map><Object Position_x=\"1\" Position_y=\"2\" Position_z=\"3\" Rotation_x=\"4\" "
             "Rotation_y=\"5\" Rotation_z=\"6\" Collision=\"false\" Extra=\"x\" Hash=\"77\"/>"
             "<Unknown/><Object Hash=\"77\" Position_x=\"1\" Position_y=\"2\" Position_z=\"3\" "
             "Rotation_x=\"4\" Rotation_y=\"5\" Rotation_z=\"6\" Collision=\"true\"/></Map>");
    ASSERT_TRUE(reading.map);
    ASSERT_EQ(reading.map->objects.size(), 2u);
    for (const MapObject& o : reading.map->objects) {
        EXPECT_EQ(o.Hash, 77);
        EXPECT_EQ(o.position.z, 3.0f);
        EXPECT_EQ(o.rotation.z, 6.0f);
        // Dynamic stays true for Collision="false" as well as for "true", so Collision has no say
        // in it.
        EXPECT_TRUE(o.Dynamic);
        EXPECT_FALSE(o.LOD.has_value()) << "no LOD: the game's own distance";
    }
    // The exact list shows that an unknown element is reported with its name and line, while the
    // unknown attribute Extra passes without a word.
    EXPECT_EQ(
        Warnings(reading),
        std::vector<std::string>{"[Warning] [Map] Unknown element <Unknown> on line 1 ignored"});
}

TEST(MapReader, APedWithoutWeaponHashIsArmedWithItsWeaponsOwnAndUnarmedIgnoresIt) {
    MapReading reading =
        Read("<Map><Ped Weapon=\"14\"/><Ped Weapon=\"-1\" WeaponHash=\"5\"/></Map>");
    ASSERT_TRUE(reading.map);
    EXPECT_EQ(reading.map->peds[0].Weapon, 14);
    // The hash is left without a value and not filled in from the catalogue; the warning tells
    // that the weapon's own will serve.
    EXPECT_FALSE(reading.map->peds[0].WeaponHash);
    EXPECT_EQ(reading.map->peds[1].Weapon, -1);
    EXPECT_FALSE(reading.map->peds[1].WeaponHash);
    std::vector<std::string> warnings = Warnings(reading);
    // Exactly one line for two peds: the unarmed one has no weapon to take a hash from, and its
    // stray WeaponHash is dropped.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "[Warning] [Map] Ped without WeaponHash, using the weapon's own"),
              1);
}

TEST(MapReader, NumbersReadTheSameWhateverTheirSpelling) {
    // Ten spellings in one element: a leading space, a plus sign, an exponent and a decimal comma
    // are read in full. The integer reader stops at the x of 0x10 and at the point of 9.9, leaving
    // 0 and 9. Infinity and 1e40, which is beyond the largest float of about 3.4e38, count as
    // unreadable and give the defaults.
    MapReading reading = Read("<Map><Light id=\" 12\" Position_x=\"1.5e1\" Position_y=\"-0.25\" "
                              "Position_z=\"3,75\" R=\"+7\" G=\"0x10\" B=\"9.9\" Range=\"inf\" "
                              "Intensity=\"1e40\"/></Map>");
    ASSERT_TRUE(reading.map);
    const MapLight& l = reading.map->lights[0];
    EXPECT_EQ(l.id, 12);
    EXPECT_EQ(l.position.x, 15.0f);
    EXPECT_EQ(l.position.y, -0.25f);
    EXPECT_EQ(l.position.z, 3.75f) << "a decimal comma";
    EXPECT_EQ(l.R, 7);
    EXPECT_EQ(l.G, 0);
    EXPECT_EQ(l.B, 9);
    EXPECT_EQ(l.Range, 10.0f);
    EXPECT_EQ(l.Intensity, 100.0f);
    // Nothing but these four lines may appear, so the unusual spellings that were read in full
    // must not be reported.
    EXPECT_EQ(Warnings(reading),
              (std::vector<std::string>{
                  "[Warning] [Map] Light G \"0x10\" has more than a number, using 0",
                  "[Warning] [Map] Light B \"9.9\" has more than a number, using 9",
                  "[Warning] [Map] Light Range \"inf\" is not readable, using 10",
                  "[Warning] [Map] Light Intensity \"1e40\" is not readable, using 100"}));
}

TEST(MapReader, AWorldSettingsWithoutAFullClockLeavesTheClockAlone) {
    MapReading reading = Read("<Map><WorldSettings Time_Hour=\"3\" Time_Minutes=\"4\"/></Map>");
    ASSERT_TRUE(reading.map);
    // The clock is one optional made from three attributes. With the seconds missing it has no
    // value, even though the hour and minutes were readable.
    EXPECT_FALSE(reading.map->worldSettings->clock.has_value());
    MapReading full =
        Read("<Map><WorldSettings Time_Hour=\"3\" Time_Minutes=\"4\" Time_Seconds=\"5\"/></Map>");
    ASSERT_TRUE(full.map->worldSettings->clock.has_value());
    EXPECT_EQ(full.map->worldSettings->clock->seconds, 5);
}

} // namespace
