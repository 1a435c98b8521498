// The conventions the script library shares: decorators (through scripts of
// each kind), the font table, script globals, bounded resource waits and the
// prompt list shared with the editor.
#include "chai/Module.h"
#include "entities/ScriptRunners.h"
#include "entities/ScriptSupport.h"
#include "tests/entities/EntityScene.h"

#include <gtest/gtest.h>

namespace {

using entity_scene::Kind;
using entity_scene::Scene;

// The journal files native calls under their hash; these three let the test below count checks,
// registrations and writes separately.
constexpr std::uint64_t kDecorExists = 0xD9D1CDBF3464DCDF;
constexpr std::uint64_t kDecorRegister = 0x0B253D644E3C36B3;
constexpr std::uint64_t kDecorSetInt = 0xE88F4D7F52A6090F;

// Two sets of one name on one entity make two existence checks and two writes but a single
// registration. A name has to be registered with a type before it can hold a value, so the other
// two setters are checked for the type they register.
TEST(Decorators, TheFirstSetRegistersTheNameWithItsType) {
    Scene scene;
    const std::string name = "count"; // outlives the journal's text slots
    DecorSetInt(50, name, 4);
    DecorSetInt(50, name, 5);
    EXPECT_EQ(scene.host.journal().Count(kDecorRegister), 1u);
    EXPECT_EQ(scene.host.journal().Count(kDecorExists), 2u);
    EXPECT_EQ(scene.host.journal().Count(kDecorSetInt), 2u);
    // The journal keeps raw 64-bit argument slots, so the name comes back as a pointer and is
    // readable only while the string it points to lives.
    auto reg = scene.host.journal().CallsTo(kDecorRegister).front().args;
    EXPECT_STREQ(reinterpret_cast<const char*>(reg[0]), "count");
    EXPECT_EQ(reg[1], 3u);
    EXPECT_EQ(DecorGetInt(50, "count"), 5);
    DecorSetFloat(51, "speed", 1.5f);
    DecorSetBool(52, "on", true);
    EXPECT_EQ(*scene.host.decorators().TypeOf("speed"), sim::DecorType::Float);
    EXPECT_EQ(*scene.host.decorators().TypeOf("on"), sim::DecorType::Bool);
    EXPECT_EQ(DecorGetFloat(51, "speed"), 1.5f);
    EXPECT_TRUE(DecorGetBool(52, "on"));
    EXPECT_TRUE(DecorExists(52, "on"));
    // By now the name is registered, but only entity 52 holds a value under it: registration goes
    // by name, existence by entity.
    EXPECT_FALSE(DecorExists(50, "on"));
}

// A light's decorators are keyed by its id: two lights with one id share them.
TEST(Decorators, LightsWithOneIdShareTheirDecorators) {
    Scene scene;
    scene.WriteScript("set.chai", "Light.set_bool(\"lit\", true)\nLight.set_float(\"f\", 2.5)\n");
    scene.WriteScript("get.chai", "if (Light.get_bool(\"lit\") && Light.field_exists(\"f\")) { "
                                  "Light.SetRange(8.0) }\n");
    scene.AddScripted(Kind::Light, "set.chai");
    scene.AddScripted(Kind::Light, "get.chai");
    // The clock has to pass the 2 ms gate first, or neither light's script would run.
    scene.host.RunFrame();
    // One pass is enough because the light that sets was added before the one that reads. The
    // range becomes 8 only if the second script finds both values.
    RunLightScriptsAndDraw();
    EXPECT_EQ(PlacedLights[1].range, 8.0f);
    // Read from outside the scripts, straight under the id the two lights share.
    EXPECT_EQ(DecorGetFloat(7, "f"), 2.5f);
    EXPECT_TRUE(scene.host.journal().Unhandled().empty());
}

// Each script sets a bool, a float and an int, then reads them back behind a field_exists check.
// The sum is 6 + to_int(0.25 * 4.0) = 7, and it is written only if the bool and the existence
// check both hold, so a 7 proves the whole chain.
TEST(Decorators, ObjectAndPedScriptsReachAllSeven) {
    Scene scene;
    for (Kind kind : {Kind::Object, Kind::Ped}) {
        const std::string e = kind == Kind::Object ? "Object" : "Ped";
        scene.WriteScript(e + ".chai",
                          e + ".set_bool(\"b\", true)\n" + e + ".set_float(\"f\", 0.25)\n" + e +
                              ".set_int(\"i\", 6)\n" + "if (" + e + ".get_bool(\"b\") && " + e +
                              ".field_exists(\"i\")) { " + e + ".set_int(\"sum\", " + e +
                              ".get_int(\"i\") + to_int(" + e + ".get_float(\"f\") * 4.0)) }\n");
        scene.AddScripted(kind, e + ".chai");
    }
    RunEntityScripts();
    EXPECT_FALSE(PlacedObjects.front()->scriptFailed) << PlacedObjects.front()->errorText;
    EXPECT_FALSE(PlacedPeds.front().scriptFailed) << PlacedPeds.front().errorText;
    EXPECT_EQ(DecorGetInt(PlacedObjects.front()->handle, "sum"), 7);
    EXPECT_EQ(DecorGetInt(PlacedPeds.front().handle, "sum"), 7);
}

// The cases include both ends of the table, 0 and 29.
TEST(Fonts, TheTableAndTheMarkup) {
    const struct {
        int number;
        const char* font;
    } cases[] = {{0, "$body"},
                 {4, "$FixedWidthNumbers"},
                 {12, "$SOCIAL_CLUB_COND_REG"},
                 {23, "$wantedPostersGeneric"},
                 {27, "$chalk"},
                 {29, "$creditNames"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(ScriptFontName(c.number).has_value());
        EXPECT_EQ(*ScriptFontName(c.number), c.font);
    }
    // The numbers just outside either end, and one far past it, give an empty optional instead of
    // a font.
    for (int bad : {-1, 30, 1000}) {
        EXPECT_FALSE(ScriptFontName(bad).has_value());
    }
}

TEST(ScriptGlobals, SlotsAreEightBytesApart) {
    sim::Host host;
    std::uint64_t* block = ScriptGlobalSlot(40, 0);
    ASSERT_NE(block, nullptr);
    *ScriptGlobalSlot(40, 39) = 123;
    // Writing through slot 39 and reading block[39] shows that the slots lie one after another as
    // 64-bit values.
    EXPECT_EQ(block[39], 123u);
    // Subtracted as char pointers to get bytes: two slots of 8 bytes make 16.
    EXPECT_EQ(reinterpret_cast<char*>(ScriptGlobalSlot(1935630, 2)) -
                  reinterpret_cast<char*>(ScriptGlobalSlot(1935630, 0)),
              16);
}

// Covers the three results of a model wait: loaded after a delay, missing because the game does
// not know the model, and timed out. Only the last one writes to the log.
TEST(ResourceLoading, ModelsLoadWithinTheBoundOrAreGivenUp) {
    Scene scene;
    const auto slow = static_cast<GameHash>(sim::Joaat("slow"));
    const auto never = static_cast<GameHash>(sim::Joaat("never"));
    scene.host.streaming().AddKnownModel(static_cast<std::uint32_t>(slow));
    scene.host.streaming().AddKnownModel(static_cast<std::uint32_t>(never));
    scene.host.streaming().loadDelayMs = 200;
    EXPECT_EQ(LoadModel(slow, 0), LoadResult::Loaded);
    EXPECT_EQ(LoadModel(static_cast<GameHash>(sim::Joaat("unknown")), 0), LoadResult::Missing);
    EXPECT_TRUE(scene.host.LogLines().empty());
    // About 49.7 days in milliseconds, so the model is known but cannot arrive within the wait
    // limit.
    scene.host.streaming().loadDelayMs = 0xFFFFFFF0u;
    const std::uint32_t start = scene.host.Now();
    EXPECT_EQ(LoadModel(never, 0), LoadResult::TimedOut);
    // Measured on the simulated clock, which the wait itself moves on; nothing else here runs a
    // frame.
    EXPECT_GE(scene.host.Now() - start, kResourceWaitLimitMs);
    EXPECT_EQ(scene.LogLinesStartingWith("[Warning] Gave up waiting for model").size(), 1u);
}

// A light's run-time engine loads the standard-library module: without a
// file of it beside the editor, the script library's own copy under the
// module's name. The set-up reports nothing and the light's script runs.
TEST(LightEngine, LoadsTheLibraryModuleItShipsWith) {
    Scene scene;
    scene.WriteScript("l.chai", Scene::CountLine(Kind::Light));
    scene.AddScripted(Kind::Light, "l.chai");
    // Checked before any run, since this note would come from the light's construction.
    EXPECT_TRUE(
        scene.LogLinesStartingWith("[Note] [pLight] Constructor failed to initialize..").empty());
    // (A run sets the saved state, module list included, over the engine.)
    EXPECT_EQ(PlacedLights.front().engines->runtime->loaded_modules(),
              std::vector<std::string>{"chaiscript_stdlib-" + chai::engine_version()});
    scene.host.RunFrame();
    RunLightScriptsAndDraw();
    EXPECT_EQ(Scene::Count(Kind::Light), 1);
}

} // namespace

namespace {

// Dictionaries the game does not know are reported missing without being requested. A scenario
// type has no such early way out: an unknown one is waited for until the limit.
TEST(ResourceLoading, AnimationDictionariesAndScenarioTypesWaitWithinTheBound) {
    Scene scene;
    scene.host.assets().animDicts.AddKnown("amb@world");
    scene.host.assets().animDicts.loadDelayMs = 100;
    EXPECT_EQ(LoadAnimDict("amb@world"), LoadResult::Loaded);
    EXPECT_EQ(LoadAnimDict("no@such"), LoadResult::Missing);
    EXPECT_EQ(scene.host.assets().animDicts.RequestCount("no@such"), 0);

    // Only the named scenario type exists in this game.
    scene.host.assets().scenarioTypes.assumeAllKnown = false;
    const auto type = static_cast<GameHash>(sim::Joaat("PROP_HUMAN_SEAT_CHAIR"));
    // The simulated game knows scenario types by the decimal text of their unsigned 32-bit hash.
    const std::string typeName = std::to_string(static_cast<std::uint32_t>(type));
    scene.host.assets().scenarioTypes.AddKnown(typeName);
    scene.host.assets().scenarioTypes.loadDelayMs = 40;
    int failedChecks = 0;
    // The callback runs after a check that finds the type not loaded yet; the 40 ms delay makes
    // sure there is at least one.
    EXPECT_EQ(LoadScenarioType(type, [&] { ++failedChecks; }), LoadResult::Loaded);
    EXPECT_GE(failedChecks, 1);
    EXPECT_TRUE(scene.host.LogLines().empty());

    // A scenario type that never loads: every failed check is reported, and
    // the wait ends after its bound.
    failedChecks = 0;
    const std::uint32_t start = scene.host.Now();
    // 12345 was not added as known, so this wait can end only by its limit.
    EXPECT_EQ(LoadScenarioType(12345, [&] { ++failedChecks; }), LoadResult::TimedOut);
    EXPECT_GE(scene.host.Now() - start, kResourceWaitLimitMs);
    // At least one failed check for each frame that fits in the limit, so the wait checks again
    // every frame and does not sleep through.
    EXPECT_GE(failedChecks, static_cast<int>(kResourceWaitLimitMs / scene.host.FrameMs()));
    EXPECT_EQ(
        scene.LogLinesStartingWith("[Warning] Gave up waiting for scenario type 12345").size(), 1u);
    EXPECT_TRUE(scene.host.journal().Unhandled().empty());
}

// The first call requests the dictionary and returns false at once, with the frame number
// unchanged. The caller asks again on a later frame, and that call finds it loaded without a
// second request.
TEST(ResourceLoading, TextureDictionariesAreRequestedWithoutWaiting) {
    Scene scene;
    scene.host.assets().textureDicts.AddKnown("generic_textures");
    const auto frame = scene.host.Frame();
    EXPECT_FALSE(TextureDictReady("generic_textures"));
    EXPECT_EQ(scene.host.Frame(), frame);
    EXPECT_EQ(scene.host.assets().textureDicts.RequestCount("generic_textures"), 1);
    scene.host.RunFrame();
    EXPECT_TRUE(TextureDictReady("generic_textures"));
    EXPECT_EQ(scene.host.assets().textureDicts.RequestCount("generic_textures"), 1);
}

} // namespace
