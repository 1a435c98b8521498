// An entity's script is its host's load: saved again, it is read and parsed
// again outside its run, and runs on, however long it is; the file is
// looked at again at the real interval. The trees of the files another
// entity's script keeps count to that entity alone: once it is stopped,
// every other script saved again runs on.
#include "chai/FileRoot.h"
#include "chai/RunClock.h"
#include "entities/ScriptRunners.h"
#include "tests/entities/EntityScene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using entity_scene::Kind;
using entity_scene::Scene;
using namespace std::chrono_literals;

// The clock a script file's looks by name are timed by, moved by the test.
struct LookClock final : chai::RunClock {
    std::chrono::nanoseconds at{0};
    std::chrono::nanoseconds now() const override { return at; }
};

// Looks at script files at the game's interval on `clock`, for one test.
class RealLooks {
public:
    explicit RealLooks(const LookClock& clock) {
        chai::set_file_look_interval(chai::kFileLookInterval);
        chai::set_file_look_clock(&clock);
    }
    ~RealLooks() {
        chai::set_file_look_clock(nullptr);
        chai::set_file_look_interval(0ns);
    }
    RealLooks(const RealLooks&) = delete;
    RealLooks& operator=(const RealLooks&) = delete;
};

// `lines` statements in a branch never taken, then a short loop; the
// object notes `version` and counts its runs.
std::string LongScript(int lines, int version) {
    std::string text = "if (false) {\n";
    for (int i = 0; i < lines; ++i)
        text += "    x = x + " + std::to_string(version * 1'000'000 + i) + " * 3;\n";
    text += "}\nfor (var i = 0; i < 100; ++i) { }\n";
    text += "Object.set_int(\"version\", " + std::to_string(version) + ")\n";
    return text + Scene::CountLine(Kind::Object);
}

int ObjectInt(std::size_t i, const char* name) {
    return DecorGetInt(PlacedObjects[i]->handle, name);
}

void Frame(Scene& scene, LookClock& looks) {
    scene.host.RunFrame();
    RunEntityScripts();
    looks.at += 40ms;
}

TEST(ScriptEdits, ALongScriptSavedAgainRunsOn) {
    LookClock looks;
    RealLooks real(looks);
    Scene scene;
    scene.WriteScript("long.chai", LongScript(25'000, 1));
    scene.AddScripted(Kind::Object, "long.chai");
    for (int i = 0; i < 3; ++i)
        Frame(scene, looks);
    ASSERT_FALSE(Scene::Failed(Kind::Object)) << Scene::ErrorText(Kind::Object);
    ASSERT_EQ(ObjectInt(0, "version"), 1);
    const int runs = Scene::Count(Kind::Object);
    EXPECT_EQ(runs, 3);
    // Saved again: seen once the look interval has passed, read and parsed
    // again outside the run, and run.
    scene.WriteScript("long.chai", LongScript(25'000, 2));
    for (int i = 0; i < 6; ++i)
        Frame(scene, looks);
    EXPECT_FALSE(Scene::Failed(Kind::Object)) << Scene::ErrorText(Kind::Object);
    EXPECT_EQ(ObjectInt(0, "version"), 2);
    EXPECT_EQ(Scene::Count(Kind::Object), runs + 6);
    EXPECT_TRUE(scene.LogLinesStartingWith("[Note] Error").empty());
}

// A script that keeps the functions of a new file of 6,000 lines at each
// run (its list declared once, by its first run).
const char* const kKeeping =
    "if (Object.get_int(\"runs\") == 0) { eval(\"var kept = []\") }\n"
    "Object.set_int(\"runs\", Object.get_int(\"runs\") + 1)\n"
    "kept.push_back(eval_file(\"Kestrin/scripts/lib\" + to_string(Object.get_int(\"runs\")) + "
    "\".chai\"))\n";

std::string Library(int seed) {
    std::string text = "if (false) {\n";
    for (int i = 0; i < 6000; ++i)
        text += "    x = x + " + std::to_string(seed * 1'000'000 + i) + " * 3;\n";
    return text + "}\nfun() { 1 }\n";
}

TEST(ScriptEdits, AScriptKeepingTreesIsStoppedAndTheOthersRunOn) {
    LookClock looks;
    RealLooks real(looks);
    Scene scene;
    constexpr int kOthers = 20;
    constexpr int kLibraries = 30;
    for (int i = 1; i <= kLibraries; ++i)
        scene.WriteScript("lib" + std::to_string(i) + ".chai", Library(i));
    scene.WriteScript("keeping.chai", kKeeping);
    scene.AddScripted(Kind::Object, "keeping.chai");
    for (int i = 0; i < kOthers; ++i) {
        scene.WriteScript("other" + std::to_string(i) + ".chai", Scene::CountLine(Kind::Object));
        scene.AddScripted(Kind::Object, "other" + std::to_string(i) + ".chai");
    }
    for (int frame = 0; frame < kLibraries && !PlacedObjects[0]->scriptFailed; ++frame)
        Frame(scene, looks);
    // Stopped by its own bound once it keeps more than 8 MB of trees.
    ASSERT_TRUE(PlacedObjects[0]->scriptFailed);
    const std::string& error = PlacedObjects[0]->errorText;
    EXPECT_NE(error.find("Memory budget exceeded ("), std::string::npos) << error;
    EXPECT_NE(error.find("syntax trees of script files its functions keep"), std::string::npos)
        << error;
    EXPECT_NE(error.find("keeping.chai"), std::string::npos) << error;
    EXPECT_LT(ObjectInt(0, "runs"), kLibraries);
    // The others, saved again, run on.
    for (int i = 0; i < kOthers; ++i)
        scene.WriteScript("other" + std::to_string(i) + ".chai",
                          "// saved again\n" + Scene::CountLine(Kind::Object) +
                              Scene::CountLine(Kind::Object));
    looks.at += 200ms;
    int before[kOthers];
    for (int i = 0; i < kOthers; ++i)
        before[i] = ObjectInt(i + 1, "runs");
    for (int frame = 0; frame < 3; ++frame)
        Frame(scene, looks);
    for (int i = 0; i < kOthers; ++i) {
        SCOPED_TRACE("object " + std::to_string(i));
        EXPECT_FALSE(PlacedObjects[i + 1]->scriptFailed) << PlacedObjects[i + 1]->errorText;
        EXPECT_EQ(ObjectInt(i + 1, "runs"), before[i] + 6) << "each run counts twice now";
    }
}

} // namespace
