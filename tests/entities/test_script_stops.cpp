// A script stopped by a bound lets go of everything it held at once: its
// engine's variables, functions and the syntax trees they keep. So the
// trees of the process, held or not, never pass the bound of the parsed
// files plus the kept bound of each engine still running, however many
// scripts keep too many trees and are stopped for it.
#include "chai/FileCache.h"
#include "chai/HeapCount.h"
#include "entities/ScriptRunners.h"
#include "tests/entities/EntityScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>

namespace {

using entity_scene::Kind;
using entity_scene::Scene;

constexpr int kObjects = 6;
// Files per object, each a function holding a string of kChars: an
// object's run keeping all of them keeps about 10 MB of trees, past its
// 8 MB kept bound. The bound of all parsed files is set to 12 MB while the
// scripts run, room for the files one object's run keeps and a few more
// (the cache lets go of the others' files as new ones are parsed, and the
// run that keeps them all parses them again); then to 4 MB, to show what
// is left with less than the game's 256 MB.
constexpr int kFiles = 20;
constexpr std::size_t kChars = 500'000;
constexpr std::int64_t kRunningTreeBound = std::int64_t{12} << 20;
constexpr std::int64_t kTreeBound = std::int64_t{4} << 20;
constexpr std::int64_t kKeptBound = std::int64_t{8} << 20;

// Each run parses one more of the object's files, which the cache keeps
// while there is room; the run after the last keeps all of them in a
// variable declared by the first run.
std::string KeepingScript(int object) {
    return "if (!Object.field_exists(\"n\")) { Object.set_int(\"n\", 0); eval(\"var keep = []\") "
           "}\n"
           "{\n"
           "  var i = Object.get_int(\"n\")\n"
           "  Object.set_int(\"n\", i + 1)\n"
           "  var base = \"Kestrin/scripts/h" +
           std::to_string(object) +
           "/b\"\n"
           "  if (i < " +
           std::to_string(kFiles) +
           ") { eval_file(base + to_string(i) + \".chai\") }\n"
           "  if (i == " +
           std::to_string(kFiles) + ") { for (var j = 0; j < " + std::to_string(kFiles) +
           "; ++j) { keep.push_back(eval_file(base + to_string(j) + \".chai\")) } }\n"
           "}\n";
}

class TreeBound {
public:
    explicit TreeBound(std::int64_t bytes) { Set(bytes); }
    void Set(std::int64_t bytes) { chai::FileCache::set_tree_bound(bytes); }
    ~TreeBound() { chai::FileCache::set_tree_bound(0); }
    TreeBound(const TreeBound&) = delete;
    TreeBound& operator=(const TreeBound&) = delete;
};

TEST(StoppedScripts, KeepNoTreesPastTheBoundsOfTheScriptsStillRunning) {
    Scene scene;
    for (int o = 0; o < kObjects; ++o) {
        // Each file's string its own, so that no two trees share it.
        for (int f = 0; f < kFiles; ++f)
            scene.WriteScript("h" + std::to_string(o) + "/b" + std::to_string(f) + ".chai",
                              "fun() { \"" + std::to_string(o * kFiles + f) +
                                  std::string(kChars, 'x') + "\" }\n");
        scene.WriteScript("keep" + std::to_string(o) + ".chai", KeepingScript(o));
        scene.AddScripted(Kind::Object, "keep" + std::to_string(o) + ".chai");
    }
    TreeBound bound(kRunningTreeBound);
    RunEntityScripts(); // the engines' first runs, their own files parsed
    // Every allocation of the process from here on, by every thread.
    chai::ProcessHeapWatch heap;
    const std::int64_t start = heap.live();
    for (int frame = 0; frame < kFiles + 3; ++frame)
        RunEntityScripts();
    const std::int64_t peak = heap.peak() - start;
    for (const auto& o : PlacedObjects) {
        EXPECT_TRUE(o->scriptFailed);
        EXPECT_NE(o->errorText.find("Memory budget exceeded ("), std::string::npos) << o->errorText;
        EXPECT_NE(o->errorText.find("of them in the syntax trees of script files"),
                  std::string::npos)
            << o->errorText;
        EXPECT_LT(o->engines->runtime->kept_bytes(), kKeptBound);
    }
    // At no time more than the parsed files' bound and every engine's kept
    // bound (all six running until the first stop), with the room of one
    // engine's bound for what the runs themselves make.
    EXPECT_LE(peak, kRunningTreeBound + (kObjects + 1) * kKeptBound);
    // Every object has stopped: no engine runs, so no tree is held past the
    // parsed files' bound. Lowered, the cache lets go of every tree no one
    // holds; what is left is within it, with one engine's kept bound as
    // room for the fresh engines and the log (the objects held 60 MB of
    // trees when they stopped).
    bound.Set(kTreeBound);
    chai::FileCache::let_go_over_bound();
    const std::int64_t left = heap.live() - start;
    std::cout << "peak " << peak << " bytes, left " << left << " bytes\n";
    EXPECT_LE(chai::FileCache::tree_bytes(), kTreeBound);
    EXPECT_LE(left, kTreeBound + kKeptBound) << "trees of stopped scripts stayed";

    // Opened and closed, the editor runs each script from a fresh engine.
    ClearScriptFailures();
    RunEntityScripts();
    for (const auto& o : PlacedObjects) {
        EXPECT_FALSE(o->scriptFailed) << o->errorText;
        EXPECT_LT(o->engines->runtime->kept_bytes(), std::int64_t{1} << 20);
    }
}

} // namespace
