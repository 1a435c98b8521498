// Helpers of the tests of script files' reading, parsing and trees.
#pragma once

#include "chai/ChaiScript.h"
#include "chai/FileCache.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace chai::test {

// Starts each test from a cache of its own: the process's cache, with the
// trees, parses and refusals the tests before left in it, is let go first
// (the tests of one file share a process, and their files may have the
// same text).
class FreshFileCache : public ::testing::Test {
protected:
    void SetUp() override {
        chai::FileCache::end_process();
        ASSERT_EQ(chai::FileCache::process().parses(), 0u) << "the cache was in use";
    }
};

// A host's clock that moves a microsecond at each reading: a host's parse
// reads it once a top-level statement, so an end on it counts statements.
class StepClock final : public chai::RunClock {
public:
    std::chrono::nanoseconds now() const override { return m_now += std::chrono::microseconds(1); }

private:
    mutable std::chrono::nanoseconds m_now{0};
};

// A script whose statements cost next to nothing to run however long it is:
// `lines` statements inside a branch never taken, then 1.
inline std::string Untaken(int lines, int seed = 0) {
    std::string text = "if (false) {\n";
    for (int i = 0; i < lines; ++i)
        text += "    x = x + " + std::to_string(seed * 1'000'000 + i) + " * 3;\n";
    return text + "}\n1\n";
}

// `count` files f<i>.chai in `dir`, each Untaken(lines, i).
inline std::vector<std::string> UntakenFiles(const TempDir& dir, int count, int lines) {
    std::vector<std::string> files;
    for (int i = 0; i < count; ++i)
        files.push_back(dir.write("f" + std::to_string(i) + ".chai", Untaken(lines, i)));
    return files;
}

// The reason of the error a call ends with; empty when it ends well.
template <class F> std::string Failure(F&& f) {
    try {
        f();
    } catch (const chai::exception::eval_error& e) {
        return e.reason;
    }
    return {};
}

// Sets the bound of all trees for one test, and lets go first of every
// tree the cache holds for no one.
class TreeBound {
public:
    TreeBound() {
        chai::FileCache::set_tree_bound(1);
        const std::string tiny = m_dir.write("tiny.chai", "1");
        // No room for anything: every tree no one holds is let go, and the
        // file is refused.
        EXPECT_NE(Failure([&] { chai::FileCache::process().get(tiny); }), "");
        base = chai::FileCache::tree_bytes();
        chai::FileCache::set_tree_bound(0);
    }
    ~TreeBound() { chai::FileCache::set_tree_bound(0); }
    void set(std::int64_t bytes) { chai::FileCache::set_tree_bound(bytes); }
    std::int64_t base = 0; // what others hold

private:
    chai::test::TempDir m_dir;
};

} // namespace chai::test
