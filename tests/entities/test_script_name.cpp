// One rule for script file names: what the runner runs, what the map reader
// keeps and what the "Scripts" lists show (tests/menus) are the same names.
#include "entities/ScriptHost.h"
#include "entities/ScriptRunners.h"
#include "formats/MapReader.h"
#include "formats/ScriptName.h"
#include "tests/entities/EntityScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using entity_scene::Kind;
using entity_scene::Scene;

// One name and the verdict expected of it; the same verdict must hold in the runner's checks and
// in what the map reader keeps.
struct NameCase {
    std::string name;
    bool runnable;
};

// Several rows come in pairs that mark a limit: 255 bytes pass and 256 do not; COM10 passes while
// LPT1 is refused, since a reserved device name ends in a single digit. A device name stays
// refused with an extension (con.chai) or with a space before the dot (aux .chai).
const NameCase kNames[] = {
    {"door.chai", true},
    {"my script.chai", true},
    {"my..script.chai", true}, // dots inside a name cannot leave the folder
    {".hidden.chai", true},
    {"a.b.c", true},
    {"caf\xC3\xA9.chai", true},
    {"console.chai", true},
    {"COM10.chai", true},
    {std::string(255, 'a'), true},
    {"", false},
    {std::string(256, 'a'), false},
    {"..", false},
    {".", false},
    {"../settings.xml", false},
    {"..\\x.chai", false},
    {"sub/x.chai", false},
    {"C:x.chai", false},
    {"x.chai:stream", false},
    {"a\tb.chai", false},
    {"esc\x1b.chai", false},
    {"unit\x1f.chai", false}, // the last control byte; a space (0x20) is none
    {"del\x7F.chai", false},
    {"what?.chai", false},
    {"star*.chai", false},
    {"<x>.chai", false},
    {"pipe|x.chai", false},
    {"trailing.", false},
    {"trailing.chai ", false},
    {"CON", false},
    {"con.chai", false},
    {"aux .chai", false},
    {"LPT1.chai", false},
    {"CONOUT$.chai", false},
};

// Makes a name fit for a double-quoted XML attribute, so that the reader judges the name itself
// and not broken markup: "a\tb.chai" becomes "a&#9;b.chai".
std::string Escaped(const std::string& name) {
    std::string out;
    for (char c : name) {
        // Where char is signed, the UTF-8 byte 0xC3 would be negative and pass for a control byte;
        // as unsigned it is 195 and is copied unchanged.
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '"')
            out += "&quot;";
        else if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (u < 0x20 || u == 0x7F)
            out += "&#" + std::to_string(u) + ";";
        else
            out += c;
    }
    return out;
}

TEST(ScriptNames, TheRunnerAndTheMapReaderFollowOneRule) {
    for (const NameCase& c : kNames) {
        SCOPED_TRACE("\"" + c.name + "\"");
        EXPECT_EQ(IsRunnableScriptName(c.name), c.runnable);
        EXPECT_EQ(ScriptNameProblem(c.name) == nullptr, c.runnable);
        const auto path = ScriptFilePath(c.name);
        EXPECT_EQ(path.has_value(), c.runnable);
        if (path) {
            EXPECT_EQ(*path, "Kestrin/scripts/" + c.name);
        }
        // One map holds the name on all three kinds, so a single parse checks each of them.
        const std::string text = "<Map><Object Script=\"" + Escaped(c.name) + "\"/><Ped Script=\"" +
                                 Escaped(c.name) + "\"/><Light Script=\"" + Escaped(c.name) +
                                 "\"/></Map>";
        tinyxml2::XMLDocument document;
        MapReading reading = ReadMapDocument(document.Parse(text.c_str(), text.size()), document);
        // The map is dereferenced below, so a failed reading has to end the test here.
        ASSERT_TRUE(reading.map);
        // A refused name is kept as an empty string, not left out: a missing Script would read as
        // "?" below and match neither outcome.
        const std::string kept = c.runnable ? c.name : "";
        EXPECT_EQ(reading.map->objects.at(0).Script.value_or("?"), kept);
        EXPECT_EQ(reading.map->peds.at(0).Script.value_or("?"), kept);
        EXPECT_EQ(reading.map->lights.at(0).Script.value_or("?"), kept);
    }
}

// A name with two dots inside runs like any other.
TEST(ScriptNames, ANameWithDotsInsideRuns) {
    for (Kind kind : {Kind::Object, Kind::Ped, Kind::Light}) {
        SCOPED_TRACE(entity_scene::KindName(kind));
        Scene scene;
        scene.WriteScript("my..script.chai", Scene::CountLine(kind));
        scene.AddScripted(kind, "my..script.chai");
        // Moves the clock past the light's gate; without it the light's script might not be due.
        scene.host.RunFrame();
        RunEntityScripts();
        EXPECT_EQ(Scene::Count(kind), 1);
        EXPECT_TRUE(scene.LogLinesStartingWith("[Warning] Script file name refused").empty());
    }
}

} // namespace
