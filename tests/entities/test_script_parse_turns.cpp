// Entities whose files are parsed over frames, taking turns: a tree waits
// for its entity's next turn without being let go for the files parsed
// meanwhile, so that files that cannot all be held are each parsed once,
// then run or refused; and the tree of a parse that stopped is let go of
// in the time the frame's scripts leave, never in a ready script's. The
// clock is the simulated game's, moved a step at each reading (a parse
// reads it once a top-level statement): statements and parses are counted,
// whatever the machine's speed.
#include "entities/ScriptRunners.h"
#include "entities/ScriptTime.h"
#include "tests/entities/EntityScene.h"
#include "tests/entities/ParseCache.h"
#include "tests/support/ScriptClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using entity_scene::Kind;
using entity_scene::Scene;
using namespace std::chrono_literals;

// Each reading of the clock moves it this much: the frame's 20 ms hold
// 400 readings.
constexpr std::chrono::nanoseconds kStep = 50us;

// `statements` top-level statements that do next to nothing, then `tail`.
std::string Statements(int statements, const std::string& tail) {
    std::string text;
    for (int i = 0; i < statements; ++i)
        text += "2 * 3\n";
    return text + tail;
}

// The statements one frame's share parses.
int StatementsPerFrame() {
    return static_cast<int>(std::chrono::nanoseconds(ScriptTime().perFrame) / kStep);
}

class ParseTurns : public parse_cache::FreshFileCache {};

// Eight objects, each with a file of its own of a frame and a half of
// statements, their trees together past their bound (set for the test to
// two and a half of them). A parse goes on where it stopped in the next
// object's turn, so each file's tree is finished in another's and waits a
// round of the list for its own. Before, the files parsed meanwhile let go
// of the trees waiting to run: they were parsed again at their turn, in a
// loop, and none ran (the game's 660 KB files: 250 ms every frame). Now
// each file is parsed once: two objects run, and run again each round with
// no parse; the others fail with the bound's error naming their files.
TEST_F(ParseTurns, ObjectsWhoseTreesCannotAllBeHeldRunOrAreRefusedEachParsedOnce) {
    constexpr int kObjects = 8;
    const std::string text =
        Statements(StatementsPerFrame() * 3 / 2, Scene::CountLine(Kind::Object));
    Scene scene;
    scene.WriteScript("measured.chai", text);
    const std::int64_t one = TreeOf("Kestrin/scripts/measured.chai");
    ASSERT_GT(one, 0);
    SetTreeBound(TreeBytes() - one + 5 * one / 2);
    for (int i = 0; i < kObjects; ++i) {
        const std::string name = "big" + std::to_string(i) + ".chai";
        scene.WriteScript(name, text);
        scene.AddScripted(Kind::Object, name);
    }
    testsupport::ScriptClockStep step(kStep);
    const std::uint64_t before = Parses();
    const auto done = [] {
        for (const auto& o : PlacedObjects)
            if (!o->scriptFailed && DecorGetInt(o->handle, "runs") == 0)
                return false;
        return true;
    };
    int frames = 0;
    for (; frames < 20 * kObjects && !done(); ++frames) {
        scene.host.RunFrame();
        RunEntityScripts();
    }
    ASSERT_TRUE(done()) << "not every object ran or failed within " << frames << " frames";
    EXPECT_LE(Parses() - before, static_cast<std::uint64_t>(kObjects)) << "files parsed again";
    std::vector<int> ran;
    for (int i = 0; i < kObjects; ++i) {
        const pObject& o = *PlacedObjects[i];
        if (!o.scriptFailed) {
            ran.push_back(i);
            continue;
        }
        EXPECT_NE(o.errorText.find("Parsed script files past their bound"), std::string::npos)
            << o.errorText;
        EXPECT_NE(o.errorText.find("Kestrin/scripts/" + o.scriptName), std::string::npos)
            << o.errorText;
    }
    EXPECT_EQ(ran.size(), 2u) << "room for two trees";
    // From then on the objects that ran run every round, and nothing is
    // parsed any more.
    const std::uint64_t settled = Parses();
    std::vector<int> runs;
    for (int i : ran)
        runs.push_back(DecorGetInt(PlacedObjects[i]->handle, "runs"));
    for (int frame = 0; frame < 2 * kObjects; ++frame) {
        scene.host.RunFrame();
        RunEntityScripts();
    }
    EXPECT_EQ(Parses(), settled);
    for (std::size_t k = 0; k < ran.size(); ++k)
        EXPECT_GT(DecorGetInt(PlacedObjects[ran[k]]->handle, "runs"), runs[k]);
}

// A large file with a syntax error at its last line stops its parse there
// and leaves its tree, part made, to be let go of over the next frames.
// Before, the object whose tree was ready let go of it in its own turn, up
// to the frame's end, and did not run, frame after frame. Now it runs every
// frame, and the tree goes in the time the frame's scripts leave.
TEST_F(ParseTurns, AReadyScriptRunsEveryFrameWhileAStoppedParseIsLetGo) {
    Scene scene;
    scene.WriteScript("small.chai", Scene::CountLine(Kind::Object));
    scene.WriteScript("bad.chai", Statements(10 * StatementsPerFrame(), "n = (1 + ;\n"));
    scene.AddScripted(Kind::Object, "small.chai");
    scene.AddScripted(Kind::Object, "bad.chai");
    testsupport::ScriptClockStep step(kStep);
    const pObject& bad = *PlacedObjects[1];
    int frames = 0;
    for (; frames < 40 && !bad.scriptFailed; ++frames) {
        scene.host.RunFrame();
        RunEntityScripts();
    }
    ASSERT_TRUE(bad.scriptFailed) << "no syntax error after " << frames << " frames";
    ASSERT_EQ(LettingGo(), 1u) << "the stopped parse's tree went in one piece";
    const Handle small = PlacedObjects[0]->handle;
    int letGoAt = 0;
    for (int frame = 1; frame <= 20; ++frame) {
        const int runs = DecorGetInt(small, "runs");
        scene.host.RunFrame();
        RunEntityScripts();
        EXPECT_EQ(DecorGetInt(small, "runs"), runs + 1) << "frame " << frame;
        if (letGoAt == 0 && LettingGo() == 0)
            letGoAt = frame;
    }
    // Some ten frames' statements, let go of in what each frame leaves.
    EXPECT_NE(letGoAt, 0) << "the stopped parse's tree was not let go of";
    EXPECT_GE(letGoAt, 8);
}

} // namespace
