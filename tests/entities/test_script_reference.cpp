// The scripting reference (docs/scripting.md): its function list is the one
// the registration tables make, every name has its note, and the example
// scripts it gives run on placed entities in the simulated game.
#include "entities/RegistrationTable.h"
#include "entities/ScriptReference.h"
#include "entities/ScriptRunners.h"
#include "host/PromptManager.h"
#include "tests/entities/EntityScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

using entity_scene::Kind;
using entity_scene::Scene;

std::string ReadDocument() {
    std::ifstream in(std::string(KESTRIN_SOURCE_DIR) + "/docs/scripting.md", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The code of the example named `name` ("<!-- example: name (kind) -->"
// followed by a chai code block); empty when the document has none.
std::string Example(const std::string& document, const std::string& name) {
    const std::string tag = "<!-- example: " + name + " (";
    const auto at = document.find(tag);
    if (at == std::string::npos)
        return {};
    const std::string open = "```chai\n";
    const auto begin = document.find(open, at);
    const auto end = document.find("```", begin + open.size());
    if (begin == std::string::npos || end == std::string::npos)
        return {};
    return document.substr(begin + open.size(), end - begin - open.size());
}

TEST(ScriptReference, EveryRegisteredNameHasANoteThatFitsIt) {
    EXPECT_EQ(ScriptReferenceProblems(), std::vector<std::string>{});
}

TEST(ScriptReference, TheDocumentHoldsTheListTheTablesMake) {
    const std::string document = ReadDocument();
    ASSERT_FALSE(document.empty());
    const std::string expected = WithReference(document, ScriptFunctionReference());
    ASSERT_FALSE(expected.empty()) << "the function list markers are missing";
    EXPECT_TRUE(document == expected)
        << "docs/scripting.md is out of date: run build/kestrin-scriptdoc docs/scripting.md";
}

// The reference covers every distinct name the three engines receive.
TEST(ScriptReference, EveryDistinctNameOfTheTablesIsDescribed) {
    std::set<std::string> names;
    for (ScriptContext c : {ScriptContext::Object, ScriptContext::Ped, ScriptContext::Light})
        for (const Registration& r : RegistrationTable(c))
            names.insert(std::string(r.name));
    EXPECT_EQ(names.size(), 253u);
    const std::string list = ScriptFunctionReference();
    for (const std::string& name : names) {
        if (name == "x" || name == "y" || name == "z" || name == "=")
            EXPECT_NE(list.find("`" + name + "`"), std::string::npos) << name;
        else
            EXPECT_NE(list.find(name + (name == "Vector3" || name == "Object" || name == "Ped" ||
                                                name == "Light"
                                            ? "`"
                                            : "(")),
                      std::string::npos)
                << name;
    }
}

TEST(ScriptExamples, TheCountingCrateCountsEveryFrameAndLogsOnce) {
    Scene scene;
    const std::string code = Example(ReadDocument(), "counting-crate");
    ASSERT_FALSE(code.empty());
    scene.WriteScript("crate.chai", code);
    scene.AddScripted(Kind::Object, "crate.chai");
    for (int frame = 0; frame < 3; ++frame)
        RunObjectScripts();
    EXPECT_FALSE(Scene::Failed(Kind::Object)) << Scene::ErrorText(Kind::Object);
    EXPECT_EQ(Scene::Count(Kind::Object), 3);
    EXPECT_EQ(scene.LogLinesStartingWith("[[Chaiscript]]"),
              std::vector<std::string>{"[[Chaiscript]] crate placed"});
}

TEST(ScriptExamples, TheNervousPedRaisesItsHandsOnceWhenThePlayerComesNear) {
    Scene scene;
    const std::string code = Example(ReadDocument(), "nervous-ped");
    ASSERT_FALSE(code.empty());
    scene.WriteScript("nervous.chai", code);
    scene.AddScripted(Kind::Ped, "nervous.chai");
    sim::Entity& player = *scene.host.world().Find(scene.host.world().PlayerPed());
    sim::Entity& ped = *scene.host.world().Find(PlacedPeds.front().handle);
    player.position = {20.0f, 0.0f, 0.0f};
    RunPedScripts();
    EXPECT_EQ(ped.behaviour.task.kind, "") << "the player is far away";
    player.position = {3.0f, 0.0f, 0.0f};
    RunPedScripts();
    RunPedScripts();
    EXPECT_FALSE(Scene::Failed(Kind::Ped)) << Scene::ErrorText(Kind::Ped);
    EXPECT_EQ(ped.behaviour.task.kind, "HandsUp");
    EXPECT_EQ(ped.behaviour.tasksGiven, 1) << "once, not every frame";
}

TEST(ScriptExamples, ThePulsingLightGrowsAndStartsAgain) {
    Scene scene;
    const std::string code = Example(ReadDocument(), "pulsing-light");
    ASSERT_FALSE(code.empty());
    scene.WriteScript("pulse.chai", code);
    scene.AddScripted(Kind::Light, "pulse.chai");
    pLight& light = PlacedLights.front();
    light.range = 8.0f;
    std::vector<float> ranges;
    for (int run = 0; run < 4; ++run) {
        scene.host.RunFrame(); // lets the light's 2 ms gap pass
        light.RunScript();
        ranges.push_back(light.range);
    }
    EXPECT_EQ(ranges, (std::vector<float>{9.0f, 10.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(scene.LogLinesStartingWith("[Note] Error").empty());
}

// What the reference says of state between runs, held to the engine.
TEST(ScriptExamples, ATopLevelVarFailsOnTheSecondRunAndAGlobalStartsAgainEachRun) {
    Scene scene;
    scene.WriteScript("state.chai", "global seen = 0\n"
                                    "seen = seen + 1\n"
                                    "Object.set_int(\"seen\", seen)\n"
                                    "def twice(n) { n * 2 }\n"
                                    "var x = 1\n");
    scene.AddScripted(Kind::Object, "state.chai");
    RunObjectScripts();
    EXPECT_FALSE(Scene::Failed(Kind::Object)) << Scene::ErrorText(Kind::Object);
    RunObjectScripts();
    EXPECT_EQ(DecorGetInt(PlacedObjects.front()->handle, "seen"), 1)
        << "the global started again from 0";
    EXPECT_TRUE(Scene::Failed(Kind::Object));
    EXPECT_NE(Scene::ErrorText(Kind::Object).find("Variable redefined"), std::string::npos)
        << Scene::ErrorText(Kind::Object);
}

// A light's script has the Vector3 type but no way to make one.
TEST(ScriptExamples, ALightScriptCannotMakeAVector3) {
    Scene scene;
    scene.WriteScript("v.chai", "{ var v = Vector3(1.0, 2.0, 3.0) }\n");
    scene.AddScripted(Kind::Light, "v.chai");
    scene.host.RunFrame();
    PlacedLights.front().RunScript();
    EXPECT_FALSE(scene.LogLinesStartingWith("[Note] Error").empty());
}

TEST(ScriptExamples, ThePayingChestPaysOnceWhenItsPromptIsHeld) {
    Scene scene;
    const std::string code = Example(ReadDocument(), "paying-chest");
    ASSERT_FALSE(code.empty());
    PromptList.clear();
    scene.WriteScript("chest.chai", code);
    scene.AddScripted(Kind::Object, "chest.chai");
    RunObjectScripts();
    RunObjectScripts();
    ASSERT_EQ(PromptList.size(), 1u) << "made once";
    EXPECT_EQ(PromptList[0].id, "chest_open");
    EXPECT_EQ(scene.host.world().game.player.money, 0);
    scene.host.PressControl("INPUT_ENTER");
    for (int frame = 0; frame < 30; ++frame) {
        scene.host.RunFrame();
        RunObjectScripts();
    }
    scene.host.ReleaseControl("INPUT_ENTER");
    scene.host.RunFrame();
    RunObjectScripts();
    EXPECT_FALSE(Scene::Failed(Kind::Object)) << Scene::ErrorText(Kind::Object);
    EXPECT_EQ(scene.host.world().game.player.money, 500) << "paid once";
    EXPECT_TRUE(PromptList.empty());
}

} // namespace
