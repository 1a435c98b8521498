// Entity scripts read files of Kestrin/ only. A script that runs a file
// outside it (eval_file or use, by a name from the game's folder, "..",
// an absolute path, or a link in Kestrin/scripts/ leading out), and an
// attached script that is such a link, fail with an error saying the file
// lies outside Kestrin/; the file outside never runs. Kestrin/scripts/lib.chai
// still does.
#include "chai/Limits.h"
#include "tests/entities/EntityScene.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using entity_scene::Kind;
using entity_scene::KindName;
using entity_scene::Scene;

// What the file outside does when it runs: a mark a test can look for.
std::string MarkLine(Kind kind) {
    switch (kind) {
    case Kind::Object:
        return "Object.set_int(\"outside\", 1)\n";
    case Kind::Ped:
        return "Ped.set_int(\"outside\", 1)\n";
    case Kind::Light:
        break;
    }
    return "Light.SetRange(99.0)\n";
}

bool Marked(Kind kind) {
    switch (kind) {
    case Kind::Object:
        return DecorGetInt(PlacedObjects.front()->handle, "outside") == 1;
    case Kind::Ped:
        return DecorGetInt(PlacedPeds.front().handle, "outside") == 1;
    case Kind::Light:
        break;
    }
    return PlacedLights.front().range == 99.0f;
}

// The game's folder holds outside.chai beside Kestrin/; Kestrin/scripts/
// holds lib.chai, which counts a run, and link.chai, a link to outside.chai.
void PlantFiles(Scene& scene, Kind kind) {
    scene.host.WriteFile("outside.chai", MarkLine(kind));
    scene.WriteScript("lib.chai", Scene::CountLine(kind));
    std::filesystem::create_symlink(scene.host.WorkDir() / "outside.chai",
                                    scene.host.WorkDir() / "Kestrin/scripts/link.chai");
}

void RunFrames(Scene& scene, int n) {
    for (int i = 0; i < n; ++i) {
        scene.host.RunFrame(); // past the light's gate
        RunEntityScripts();
    }
}

// Where each kind's error goes: objects and peds keep it and stop (a Note
// line, a ped's prefixed "Error"); a light writes it once and tries again.
void ExpectRefused(Scene& scene, Kind kind, const std::string& reason) {
    EXPECT_FALSE(Marked(kind)) << "the file outside ran";
    EXPECT_EQ(Scene::Count(kind), 0);
    const std::string prefix = kind == Kind::Object ? "[Note] Error: \"" : "[Note] ErrorError: \"";
    auto lines = scene.LogLinesStartingWith(prefix + reason + "\"");
    EXPECT_EQ(lines.size(), 1u) << prefix + reason;
    if (kind != Kind::Light) {
        EXPECT_TRUE(Scene::Failed(kind));
        EXPECT_EQ(Scene::ErrorText(kind).rfind("Error: \"" + reason + "\"", 0), 0u)
            << Scene::ErrorText(kind);
    }
}

const Kind kKinds[] = {Kind::Object, Kind::Ped, Kind::Light};

TEST(ScriptFiles, ScriptsCannotRunFilesOutsideKestrin) {
    struct Case {
        std::string name; // as the script gives it; "@" stands for the game's folder
        bool link;
    };
    const Case cases[] = {
        {"outside.chai", false},
        {"Kestrin/../outside.chai", false},
        {"Kestrin/scripts/../../outside.chai", false},
        {"@/outside.chai", false},
        {"../@/outside.chai", false},
        {"Kestrin/scripts/link.chai", true},
    };
    for (const char* function : {"eval_file", "use"}) {
        for (const Case& c : cases) {
            for (Kind kind : kKinds) {
                SCOPED_TRACE(std::string(function) + "(" + c.name + ") " + KindName(kind));
                Scene scene;
                PlantFiles(scene, kind);
                std::string name = c.name;
                if (auto at = name.find('@'); at != std::string::npos)
                    name.replace(at, 1,
                                 at == 0 ? scene.host.WorkDir().string()
                                         : scene.host.WorkDir().filename().string());
                scene.WriteScript("runs_outside.chai", std::string(function) + "(\"" + name +
                                                           "\")\n" + Scene::CountLine(kind));
                scene.AddScripted(kind, "runs_outside.chai");
                RunFrames(scene, 3);
                ExpectRefused(scene, kind,
                              std::string("Script file lies outside Kestrin/") +
                                  (c.link ? " (through a link)" : "") + ": " + name);
            }
        }
    }
}

// A name with a NUL in it would reach the system cut there (running
// Kestrin/scripts/lib.chai): it is refused, and the log shows it escaped,
// never the raw byte.
TEST(ScriptFiles, NamesWithControlCharactersAreRefused) {
    for (const char* function : {"eval_file", "use"}) {
        for (Kind kind : kKinds) {
            SCOPED_TRACE(std::string(function) + " " + KindName(kind));
            Scene scene;
            PlantFiles(scene, kind);
            scene.WriteScript("cut_name.chai",
                              std::string(function) +
                                  "(\"Kestrin/scripts/lib.chai\\x00../../outside.chai\")\n" +
                                  Scene::CountLine(kind));
            scene.AddScripted(kind, "cut_name.chai");
            RunFrames(scene, 3);
            ExpectRefused(scene, kind,
                          "Script file name holds a control character: "
                          "\"Kestrin/scripts/lib.chai\\x00../../outside.chai\"");
            EXPECT_EQ(scene.host.ReadFile("Kestrin/log.txt").find('\0'), std::string::npos);
        }
    }
}

TEST(ScriptFiles, AnAttachedLinkLeadingOutsideKestrinIsNotRun) {
    for (Kind kind : kKinds) {
        SCOPED_TRACE(KindName(kind));
        Scene scene;
        PlantFiles(scene, kind);
        scene.AddScripted(kind, "link.chai");
        RunFrames(scene, 3);
        ExpectRefused(scene, kind,
                      "Script file lies outside Kestrin/ (through a link): "
                      "Kestrin/scripts/link.chai");
    }
}

// A file whose tree would pass the parse's bounds is refused where it
// passes them: attached, or run by a script, its error is logged once and
// the script stops as for any failing script.
TEST(ScriptFiles, FilesTooLargeToParseAreRefused) {
    const std::string reason =
        "Script too large (more than " + std::to_string(chai::kMaxSyntaxNodes) + " syntax nodes)";
    const std::string large(chai::kMaxSyntaxNodes + 10, ';');
    for (const char* how : {"attached", "eval_file", "use"}) {
        for (Kind kind : kKinds) {
            SCOPED_TRACE(std::string(how) + " " + KindName(kind));
            Scene scene;
            scene.WriteScript("large.chai", large);
            const bool attached = std::string(how) == "attached";
            scene.WriteScript("runs_large.chai", std::string(how) +
                                                     "(\"Kestrin/scripts/large.chai\")\n" +
                                                     Scene::CountLine(kind));
            scene.AddScripted(kind, attached ? "large.chai" : "runs_large.chai");
            RunFrames(scene, 3);
            ExpectRefused(scene, kind, reason);
        }
    }
}

TEST(ScriptFiles, FilesInsideKestrinStillRun) {
    for (const char* function : {"eval_file", "use"}) {
        for (Kind kind : kKinds) {
            SCOPED_TRACE(std::string(function) + " " + KindName(kind));
            Scene scene;
            PlantFiles(scene, kind);
            // A link that stays inside Kestrin/ is followed as before.
            std::filesystem::create_symlink(scene.host.WorkDir() / "Kestrin/scripts/lib.chai",
                                            scene.host.WorkDir() / "Kestrin/scripts/inner.chai");
            scene.WriteScript("uses_lib.chai",
                              std::string(function) + "(\"Kestrin/scripts/lib.chai\")\n");
            scene.WriteScript("uses_inner.chai",
                              std::string(function) + "(\"Kestrin/scripts/inner.chai\")\n");
            scene.AddScripted(kind, "uses_lib.chai");
            scene.AddScripted(kind, "uses_inner.chai");
            RunFrames(scene, 3);
            EXPECT_EQ(Scene::Count(kind), 3);
            EXPECT_FALSE(Scene::Failed(kind)) << Scene::ErrorText(kind);
            const int second = kind == Kind::Object ? DecorGetInt(PlacedObjects[1]->handle, "runs")
                               : kind == Kind::Ped  ? DecorGetInt(PlacedPeds[1].handle, "runs")
                                                    : static_cast<int>(PlacedLights[1].range);
            EXPECT_EQ(second, 3);
            for (const std::string& line : scene.host.LogLines())
                EXPECT_EQ(line.find("Error"), std::string::npos) << line;
        }
    }
}

} // namespace
