#pragma once
// The engine's cache of parsed script files, as the tests of the frames'
// parses see it: each test starts from a cache of its own (the cases of a
// file may run in one process, and their files have the same names, under
// each test's own working folder, and may have the same text), and may
// count the parses and set the bound of all trees.
#include "chai/FileCache.h"
#include "entities/ScriptRunners.h"
#include "entities/pLight.h"
#include "entities/pObject.h"
#include "entities/pPed.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace parse_cache {

class FreshFileCache : public ::testing::Test {
protected:
    void SetUp() override {
        // The engines of the test before go first, with the trees they run.
        PlacedObjects.clear();
        PlacedPeds.clear();
        PlacedLights.clear();
        chai::FileCache::end_process();
        ASSERT_EQ(Parses(), 0u) << "the cache was in use";
    }
    void TearDown() override { chai::FileCache::set_tree_bound(0); }

public:
    // Files read and parsed since the test began.
    static std::uint64_t Parses() { return chai::FileCache::process().parses(); }
    // What the trees of all parsed files hold now, and their bound from now
    // on (for this test).
    static std::int64_t TreeBytes() { return chai::FileCache::tree_bytes(); }
    static void SetTreeBound(std::int64_t bytes) { chai::FileCache::set_tree_bound(bytes); }
    // Trees of stopped parses not let go of yet.
    static std::size_t LettingGo() { return chai::FileCache::process().letting_go(); }
    // What the tree of the file at `path` holds, parsed whole now.
    static std::int64_t TreeOf(const std::string& path) {
        const std::int64_t before = TreeBytes();
        const chai::NodePtr tree = chai::FileCache::process().get(path);
        return TreeBytes() - before;
    }
};

} // namespace parse_cache
