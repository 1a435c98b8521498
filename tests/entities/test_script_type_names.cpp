// Error reports and type_name speak the script's names for the entity types,
// never the C++ ones.
#include "entities/ScriptRunners.h"
#include "tests/entities/EntityScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using entity_scene::Kind;
using entity_scene::KindName;
using entity_scene::Scene;

TEST(ScriptTypeNames, DispatchErrorsNameTheEntityTypeAsScriptsKnowIt) {
    for (Kind kind : {Kind::Object, Kind::Ped, Kind::Light}) {
        SCOPED_TRACE(KindName(kind));
        Scene scene;
        const std::string name = KindName(kind);
        // Log is in the object and ped libraries only.
        const std::string logType =
            kind == Kind::Light ? "" : "Log(\"type \" + type_name(" + name + "));\n";
        scene.WriteScript("t.chai", logType + name + ".GetDistanceToPlayer(\"far\", 2);\n");
        scene.AddScripted(kind, "t.chai");
        scene.host.RunFrame();
        RunEntityScripts();
        EXPECT_EQ(scene.LogLinesStartingWith("[[Chaiscript]] type " + name).size(),
                  kind == Kind::Light ? 0u : 1u);
        bool reported = false;
        for (const std::string& line : scene.host.LogLines()) {
            for (const char* mangled : {"7pObject", "4pPed", "6pLight"}) {
                EXPECT_EQ(line.find(mangled), std::string::npos) << line;
            }
            reported |=
                line.find("With parameters: (" + name + ", string, int)") != std::string::npos;
        }
        EXPECT_TRUE(reported);
    }
}

} // namespace
