// An entity's run-time engine keeps at most 8 MB between runs: a script
// leaving more ends like any budget error, at its last statement, and what
// it declared goes with it.
#include "entities/ScriptRunners.h"
#include "tests/entities/EntityScene.h"

#include <gtest/gtest.h>

namespace {

using entity_scene::Kind;
using entity_scene::KindName;
using entity_scene::Scene;

// About 12 MB kept in two top-level variables; the counting line is the
// script's last statement, on line 4.
std::string KeepingScript(Kind kind) {
    return "var kept = \"x\"\n"
           "while (kept.size() < 4000000) { kept += kept }\n"
           "var more = kept + kept\n" +
           Scene::CountLine(kind);
}

const std::string kKept = "bytes kept between runs, at most 8388608)\" in "
                          "'Kestrin/scripts/s.chai' at (4, ";

class KeptBetweenRuns : public ::testing::TestWithParam<Kind> {};

TEST_P(KeptBetweenRuns, EndsTheScriptLikeABudgetError) {
    const Kind kind = GetParam();
    Scene scene;
    scene.WriteScript("s.chai", KeepingScript(kind));
    scene.AddScripted(kind, "s.chai");
    for (int run = 0; run < 3; ++run) {
        scene.host.RunFrame(); // the clock moves on past the light's gate
        RunEntityScripts();
    }
    auto lines = scene.LogLinesStartingWith(kind == Kind::Object ? "[Note] Error: \""
                                                                 : "[Note] ErrorError: \"");
    ASSERT_FALSE(lines.empty());
    for (const auto& l : lines) {
        EXPECT_NE(l.find("Memory budget exceeded ("), std::string::npos) << l;
        EXPECT_NE(l.find(kKept), std::string::npos) << l;
        // The declarations went with the failed run: a later run of the
        // light does not find them declared already.
        EXPECT_EQ(l.find("Variable redefined"), std::string::npos) << l;
    }
    if (kind != Kind::Light) {
        EXPECT_TRUE(Scene::Failed(kind));
        EXPECT_EQ(Scene::Count(kind), 1);
        EXPECT_NE(Scene::ErrorText(kind).find(kKept), std::string::npos) << Scene::ErrorText(kind);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, KeptBetweenRuns,
                         ::testing::Values(Kind::Object, Kind::Ped, Kind::Light),
                         [](const auto& info) { return std::string(KindName(info.param)); });

// The run-time engine of the first record of the kind.
chai::ChaiScript* Runtime(Kind kind) {
    const ScriptEngines* engines = kind == Kind::Object ? PlacedObjects.front()->engines.get()
                                   : kind == Kind::Ped  ? PlacedPeds.front().engines.get()
                                                        : PlacedLights.front().engines.get();
    return engines != nullptr ? engines->runtime.get() : nullptr;
}

// The first run declares `keep`; the second puts about 12 MB into it, a
// variable the run itself did not declare. Stopped, the script lets go of
// it with everything else its engine held: once the editor has been opened
// and closed, its next run starts from a fresh engine and runs.
std::string KeepingInAnEarlierVariable(Kind kind) {
    const std::string self = KindName(kind);
    return "if (!" + self + ".field_exists(\"declared\")) {\n" + "  " + self +
           ".set_bool(\"declared\", true)\n"
           "  eval(\"var keep = []\")\n"
           "} else {\n"
           "  if (!" +
           self + ".field_exists(\"filled\")) {\n" + "    " + self +
           ".set_bool(\"filled\", true)\n"
           "    var s = \"x\"\n"
           "    while (s.size() < 4000000) { s += s }\n"
           "    keep.push_back(s)\n"
           "    keep.push_back(s + s)\n"
           "  }\n"
           "}\n" +
           Scene::CountLine(kind);
}

TEST_P(KeptBetweenRuns, AValueInAVariableOfAnEarlierRunGoesWithTheStop) {
    const Kind kind = GetParam();
    Scene scene;
    scene.WriteScript("s.chai", KeepingInAnEarlierVariable(kind));
    scene.AddScripted(kind, "s.chai");
    for (int run = 0; run < 3; ++run) {
        scene.host.RunFrame();
        RunEntityScripts();
    }
    const auto stops = [&] {
        std::size_t n = 0;
        for (const auto& l : scene.host.LogLines())
            n += l.find("bytes kept between runs, at most 8388608)") != std::string::npos ? 1 : 0;
        return n;
    };
    ASSERT_EQ(stops(), 1u) << "the second run keeps too much";
    EXPECT_EQ(Scene::Count(kind), 2);
    chai::ChaiScript* engine = Runtime(kind);
    ASSERT_NE(engine, nullptr);
    EXPECT_LT(engine->kept_bytes(), std::int64_t{1} << 20) << "what it kept stayed";
    // The editor is opened and closed: the script runs again, afresh.
    ClearScriptFailures();
    for (int run = 0; run < 2; ++run) {
        scene.host.RunFrame();
        RunEntityScripts();
    }
    EXPECT_EQ(stops(), 1u) << "the next run found what the stopped one kept";
    EXPECT_EQ(Scene::Count(kind), 4);
    EXPECT_FALSE(Scene::Failed(kind));
}

// A script renewed after a stop finds its decorators but none of its
// variables. Declared behind a decorator, the variable is not declared
// again and the next run fails; declared behind a look at the engine
// itself (the variable is asked for), it is declared again.
struct RenewalCase {
    const char* name;
    const char* declare; // declares `total` on the first run of an engine
    bool survives;
};

class RenewedScript : public ::testing::TestWithParam<RenewalCase> {};

TEST_P(RenewedScript, FindsItsDecoratorsButNoneOfItsVariables) {
    Scene scene;
    scene.WriteScript("s.chai", Scene::CountLine(Kind::Object) + GetParam().declare +
                                    "total += 1\n"
                                    "Object.set_int(\"total\", total)\n"
                                    // the second run goes past its steps
                                    "if (Object.get_int(\"runs\") == 2) { while (true) { } }\n");
    scene.AddScripted(Kind::Object, "s.chai");
    for (int run = 0; run < 2; ++run)
        RunEntityScripts();
    ASSERT_TRUE(Scene::Failed(Kind::Object));
    ASSERT_NE(Scene::ErrorText(Kind::Object).find("budget exceeded"), std::string::npos)
        << Scene::ErrorText(Kind::Object);
    ClearScriptFailures(); // the editor is opened and closed
    RunEntityScripts();
    EXPECT_EQ(Scene::Count(Kind::Object), 3) << "the decorators stayed";
    if (GetParam().survives) {
        EXPECT_FALSE(Scene::Failed(Kind::Object)) << Scene::ErrorText(Kind::Object);
        EXPECT_EQ(DecorGetInt(PlacedObjects.front()->handle, "total"), 1)
            << "a fresh variable, not the stopped engine's";
    } else {
        EXPECT_TRUE(Scene::Failed(Kind::Object));
        EXPECT_NE(Scene::ErrorText(Kind::Object).find("Can not find object: total"),
                  std::string::npos)
            << Scene::ErrorText(Kind::Object);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, RenewedScript,
    ::testing::Values(RenewalCase{"BehindADecorator",
                                  "if (!Object.field_exists(\"declared\")) {\n"
                                  "  Object.set_bool(\"declared\", true)\n"
                                  "  eval(\"var total = 0\")\n"
                                  "}\n",
                                  false},
                      RenewalCase{"BehindALookAtTheEngine",
                                  "global fresh = false\n"
                                  "try { eval(\"total\") } catch (e) { fresh = true }\n"
                                  "if (fresh) { eval(\"var total = 0\") }\n",
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

// A script keeping little runs every frame as before.
TEST(KeptBetweenRuns, ASmallScriptRunsOn) {
    Scene scene;
    scene.WriteScript("s.chai", "global table = [1, 2, 3]\n" + Scene::CountLine(Kind::Object));
    scene.AddScripted(Kind::Object, "s.chai");
    for (int run = 0; run < 3; ++run)
        RunEntityScripts();
    EXPECT_FALSE(Scene::Failed(Kind::Object));
    EXPECT_EQ(Scene::Count(Kind::Object), 3);
}

// Frame after frame, a script that defines its functions anew keeps the same
// count: restoring the saved state drops the last run's functions inside the
// run, where what they held is given back as the engine's. (The game's own
// functions stay out: in the simulated game they note each call.)
TEST(KeptBetweenRuns, FunctionsDefinedEachFrameAreNotAddedUp) {
    Scene scene;
    scene.WriteScript("s.chai",
                      "def twice(x) { x + x }\ndef label() { twice(\"ab\") + \"!\" }\nlabel()\n");
    scene.AddScripted(Kind::Object, "s.chai");
    for (int run = 0; run < 5; ++run)
        RunEntityScripts();
    chai::ChaiScript& engine = *PlacedObjects.at(0)->engines->runtime;
    const std::int64_t settled = engine.kept_bytes();
    for (int run = 0; run < 200; ++run)
        RunEntityScripts();
    EXPECT_FALSE(Scene::Failed(Kind::Object));
    EXPECT_LE(engine.kept_bytes(), settled + 1024);
    EXPECT_GE(engine.kept_bytes(), settled - 1024);
}

} // namespace
