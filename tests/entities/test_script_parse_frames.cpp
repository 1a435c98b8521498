// The first parse of large script files within the frames' script time:
// the host's parses of one frame stop at the frame's share (after a
// top-level statement) and go on in the next frames, the entity waiting
// without failing, the other entities running in turn. The clock is the
// simulated game's (tests/support/ScriptClock.h), moved a step at each
// reading: a parse reads it once a top-level statement, so the statements
// parsed in a frame are counted on it, whatever the machine's speed.
#include "entities/ScriptRunners.h"
#include "entities/ScriptTime.h"
#include "tests/entities/EntityScene.h"
#include "tests/entities/ParseCache.h"
#include "tests/support/ScriptClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <numeric>
#include <string>
#include <vector>

namespace {

using entity_scene::Kind;
using entity_scene::KindName;
using entity_scene::Scene;
using namespace std::chrono_literals;

// Each reading of the clock moves it this much: the frame's 20 ms hold
// 400 readings.
constexpr std::chrono::nanoseconds kStep = 50us;
// Top-level statements of a large file (a counting line, a declaration,
// then these).
constexpr int kStatements = 2000;
constexpr int kLargeFiles = 20;

// A large script of the kind: it counts its runs on its first line, then
// a statement and `kStatements` more; `tail` (a line) follows them.
std::string LargeScript(Kind kind, const std::string& tail = "") {
    std::string text = Scene::CountLine(kind) + "1 + 1\n";
    for (int i = 0; i < kStatements; ++i)
        text += "2 * 3\n";
    return text + tail;
}

// How often each placed entity of the kind has run.
std::vector<int> Runs(Kind kind) {
    std::vector<int> out;
    switch (kind) {
    case Kind::Object:
        for (const auto& o : PlacedObjects)
            out.push_back(DecorGetInt(o->handle, "runs"));
        break;
    case Kind::Ped:
        for (const pPed& p : PlacedPeds)
            out.push_back(DecorGetInt(p.handle, "runs"));
        break;
    case Kind::Light:
        for (const pLight& l : PlacedLights)
            out.push_back(static_cast<int>(l.range));
        break;
    }
    return out;
}

// One frame of the game and its entity scripts: the clock time the
// scripts took.
std::chrono::nanoseconds Frame(Scene& scene) {
    scene.host.RunFrame();
    // Read first: the frame's own time (the game's) is not the scripts'.
    const std::chrono::nanoseconds start = testsupport::ScriptClock().now();
    RunEntityScripts();
    return testsupport::ScriptClock().thread_time() - start;
}

// The statements a frame may parse at most: its share of readings, and
// the one that passes it.
std::size_t StatementsPerFrame() {
    return static_cast<std::size_t>(std::chrono::nanoseconds(ScriptTime().perFrame) / kStep) + 1;
}

class LargeFirstParses : public parse_cache::FreshFileCache,
                         public ::testing::WithParamInterface<Kind> {};

// Twenty entities, each with a large file of its own, placed among small
// scripted objects. Before, the first frame parsed all twenty files (their
// parses were never on the frame's clock) and ran them; now no frame holds
// more than its share and the statement that passes it, the files are
// parsed one after another, every entity gets its tree and runs within a
// bounded number of frames, none fails, and the small scripts run in turn
// all along.
TEST_P(LargeFirstParses, SpreadOverFramesWithinTheFrameShare) {
    const Kind kind = GetParam();
    Scene scene;
    scene.WriteScript("small.chai", Scene::CountLine(Kind::Object));
    for (int i = 0; i < kLargeFiles; ++i) {
        const std::string name = "large" + std::to_string(i) + ".chai";
        scene.WriteScript(name, LargeScript(kind));
        scene.AddScripted(kind, name);
        if (kind != Kind::Object && i % 5 == 0)
            scene.AddScripted(Kind::Object, "small.chai");
    }
    if (kind == Kind::Object)
        for (int i = 0; i < 4; ++i)
            scene.AddScripted(Kind::Object, "small.chai");
    const auto smallRuns = [&] {
        std::vector<int> out;
        for (const auto& o : PlacedObjects)
            if (o->scriptName == "small.chai")
                out.push_back(DecorGetInt(o->handle, "runs"));
        return out;
    };
    const auto large = [&] {
        std::vector<int> runs = Runs(kind);
        if (kind == Kind::Object) {
            std::vector<int> out;
            for (std::size_t i = 0; i < runs.size(); ++i)
                if (PlacedObjects[i]->scriptName != "small.chai")
                    out.push_back(runs[i]);
            return out;
        }
        return runs;
    };
    testsupport::ScriptClockStep step(kStep);
    const std::chrono::nanoseconds share = ScriptTime().perFrame;
    // Every top-level statement of every file, and the frames they take at
    // the most a frame may parse.
    const std::size_t statements = static_cast<std::size_t>(kLargeFiles) * (kStatements + 2);
    const std::size_t fewestFrames = statements / StatementsPerFrame();
    const std::size_t mostFrames = 2 * fewestFrames + 4 * kLargeFiles;
    std::size_t frames = 0;
    // The longest frame of those in which no large script ran (its parses
    // and the small scripts), and of all: a run begun within the share
    // ends past it by its own time (a few readings).
    std::chrono::nanoseconds longestParsing{0};
    std::chrono::nanoseconds longest{0};
    std::size_t allRanAt = 0;
    std::size_t firstRanAt = 0;
    int largeRuns = 0;
    for (; frames < mostFrames && allRanAt == 0; ++frames) {
        const std::chrono::nanoseconds took = Frame(scene);
        const std::vector<int> runs = large();
        if (frames == 0) {
            EXPECT_EQ(std::count(runs.begin(), runs.end(), 0), kLargeFiles)
                << "the first frame parsed a large file whole";
        }
        const int ran = std::accumulate(runs.begin(), runs.end(), 0);
        if (ran == largeRuns)
            longestParsing = std::max(longestParsing, took);
        longest = std::max(longest, took);
        largeRuns = ran;
        if (ran > 0 && firstRanAt == 0)
            firstRanAt = frames + 1;
        if (std::all_of(runs.begin(), runs.end(), [](int n) { return n > 0; }))
            allRanAt = frames + 1;
    }
    // The share and the statement that passes it, with the runner's own
    // readings around them (the test's first, the frame's start, its look
    // at the time left, the end it gives the parse).
    EXPECT_LE(longestParsing, share + 5 * kStep) << "a frame's parses passed its share";
    EXPECT_LE(longest, share + 10 * kStep);
    ASSERT_NE(allRanAt, 0u) << "not every large file ran within " << mostFrames << " frames";
    EXPECT_GE(allRanAt, fewestFrames) << "frames parsed more than their share";
    // One file after another: the first runs after about its own parse's
    // frames and the round's coming back to it, not after all of them.
    EXPECT_LE(firstRanAt, 2 * fewestFrames / kLargeFiles + kLargeFiles + 10)
        << "the files were parsed side by side";
    for (int n : smallRuns())
        EXPECT_GE(n, static_cast<int>(allRanAt / (kLargeFiles + 5)))
            << "a small script did not run in turn while the large files were parsed";
    for (const std::string& line : scene.host.LogLines())
        EXPECT_EQ(line.find("Error"), std::string::npos) << line;
    for (const auto& o : PlacedObjects)
        EXPECT_FALSE(o->scriptFailed) << o->errorText;
    for (const pPed& p : PlacedPeds)
        EXPECT_FALSE(p.scriptFailed) << p.errorText;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, LargeFirstParses,
                         ::testing::Values(Kind::Object, Kind::Ped, Kind::Light),
                         [](const auto& info) { return std::string(KindName(info.param)); });

// Runs frames until the single object has run or failed, at most `limit`;
// the frames run.
std::size_t FramesUntilDone(Scene& scene, std::size_t limit) {
    std::size_t frames = 0;
    while (frames < limit && !Scene::Failed(Kind::Object) && Scene::Count(Kind::Object) == 0) {
        Frame(scene);
        ++frames;
    }
    return frames;
}

// The frames a large file's parse takes alone, at the most per frame.
std::size_t FramesOfOneParse() {
    return static_cast<std::size_t>(kStatements) / StatementsPerFrame();
}

struct SyntaxErrorCase {
    const char* name;
    int line; // of the statement that does not parse
};

const SyntaxErrorCase kSyntaxErrors[] = {
    {"Late", kStatements + 3},
    {"Middle", kStatements / 2},
    {"Early", 3},
};

class LargeFileSyntaxError : public parse_cache::FreshFileCache,
                             public ::testing::WithParamInterface<SyntaxErrorCase> {};

// A syntax error in a large file parsed over frames is reported once the
// parse gets to it, with the line it is on, as a whole parse reports it.
TEST_P(LargeFileSyntaxError, IsReportedAtItsLine) {
    const SyntaxErrorCase& c = GetParam();
    std::string text = LargeScript(Kind::Object, "2 * 3\n");
    std::size_t at = 0;
    for (int line = 1; line < c.line; ++line)
        at = text.find('\n', at) + 1;
    text.replace(at, text.find('\n', at) - at, "n = (1 + ;");
    Scene scene;
    scene.WriteScript("bad.chai", text);
    scene.AddScripted(Kind::Object, "bad.chai");
    testsupport::ScriptClockStep step(kStep);
    const std::size_t frames = FramesUntilDone(scene, 4 * FramesOfOneParse() + 8);
    ASSERT_TRUE(Scene::Failed(Kind::Object)) << "no error after " << frames << " frames";
    EXPECT_EQ(Scene::Count(Kind::Object), 0);
    EXPECT_NE(Scene::ErrorText(Kind::Object)
                  .find("'Kestrin/scripts/bad.chai' at (" + std::to_string(c.line) + ", "),
              std::string::npos)
        << Scene::ErrorText(Kind::Object);
    // Found where the parse reached it: a late error after the frames the
    // statements before it take.
    EXPECT_GE(frames, static_cast<std::size_t>(c.line) / StatementsPerFrame());
}

INSTANTIATE_TEST_SUITE_P(Where, LargeFileSyntaxError, ::testing::ValuesIn(kSyntaxErrors),
                         [](const auto& info) { return std::string(info.param.name); });

struct EditCase {
    const char* name;
    const char* tail; // the last line of the edited file (the first's: version 1)
};

const EditCase kEdits[] = {
    {"SameSize", "Object.set_int(\"version\", 2)\n"},
    {"Longer", "Object.set_int(\"version\", 2 + 0 * 1)\n"},
    {"Shorter", "Object.set_int(\"version\",2)\n"},
};

class LargeFileEditedMidParse : public parse_cache::FreshFileCache,
                                public ::testing::WithParamInterface<EditCase> {};

// A file saved again while its parse goes on over frames is parsed afresh:
// its first run is of the text saved last, whatever its size.
TEST_P(LargeFileEditedMidParse, IsParsedFresh) {
    const EditCase& c = GetParam();
    Scene scene;
    scene.WriteScript("edited.chai", LargeScript(Kind::Object, "Object.set_int(\"version\", 1)\n"));
    scene.AddScripted(Kind::Object, "edited.chai");
    testsupport::ScriptClockStep step(kStep);
    const std::size_t before = FramesOfOneParse() / 2;
    ASSERT_GE(before, 2u);
    for (std::size_t i = 0; i < before; ++i)
        Frame(scene);
    ASSERT_EQ(Scene::Count(Kind::Object), 0) << "parsed before the edit";
    scene.WriteScript("edited.chai", LargeScript(Kind::Object, c.tail));
    const std::size_t frames = FramesUntilDone(scene, 4 * FramesOfOneParse() + 8);
    ASSERT_EQ(Scene::Count(Kind::Object), 1) << Scene::ErrorText(Kind::Object);
    EXPECT_EQ(DecorGetInt(PlacedObjects.front()->handle, "version"), 2);
    // From its start: the whole file's frames, not what was left of them.
    EXPECT_GE(frames, FramesOfOneParse());
}

INSTANTIATE_TEST_SUITE_P(Edits, LargeFileEditedMidParse, ::testing::ValuesIn(kEdits),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
