// A settled script file, found inside its root or read by an engine with
// no root, is looked at by name at most once per look interval: a rewrite within the interval is
// not seen yet, one at or past it is, and an interval of zero sees it at the next run. The
// interval's clock is the test's own.
#include "chai/ChaiScript.h"
#include "chai/FileRoot.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

class DrivenClock final : public chai::RunClock {
public:
    std::chrono::nanoseconds now() const override { return at; }
    std::chrono::nanoseconds at{1s};
};

// The look interval and its clock for one test, put back as they were.
class DrivenLooks {
public:
    explicit DrivenLooks(std::chrono::nanoseconds interval) : m_was(chai::file_look_interval()) {
        chai::set_file_look_interval(interval);
        chai::set_file_look_clock(&clock);
    }
    ~DrivenLooks() {
        chai::set_file_look_clock(nullptr);
        chai::set_file_look_interval(m_was);
    }
    DrivenClock clock;

private:
    std::chrono::nanoseconds m_was;
};

} // namespace

TEST(LookInterval, ARewriteIsSeenOnceTheIntervalHasPassed) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::chrono::nanoseconds interval;
        std::chrono::nanoseconds later; // the clock's step between the rewrite and the next run
        int seen;                       // what that run gives
    };
    const Case cases[] = {
        {"within the interval, at once", 100ms, 0ms, 11},
        {"within the interval, just before its end", 100ms, 99ms, 11},
        {"the interval passed", 100ms, 100ms, 22},
        {"long after", 100ms, 10s, 22},
        {"no interval", 0ms, 0ms, 22},
    };
    // Each case with a root, then with none.
    constexpr std::size_t kRuns = 2 * std::size(cases);
    std::vector<std::unique_ptr<chai::test::TempDir>> dirs;
    for (std::size_t i = 0; i < kRuns; ++i) {
        dirs.push_back(std::make_unique<chai::test::TempDir>());
        const std::string file = dirs.back()->write("A/s.chai", "11");
        fs::last_write_time(file, fs::last_write_time(file) - 1h);
    }
    // Settled: their change times a moment in the past when they are read.
    std::this_thread::sleep_for(150ms);
    for (std::size_t i = 0; i < kRuns; ++i) {
        const Case& c = cases[i % std::size(cases)];
        const bool rooted = i < std::size(cases);
        SCOPED_TRACE(std::string(c.name) + (rooted ? ", inside a root" : ", with no root"));
        DrivenLooks looks(c.interval);
        const fs::path game = dirs[i]->path();
        const std::string file = (game / "A" / "s.chai").string();
        chai::ChaiScript engine(chai::ModulePaths{}, chai::UsePaths{},
                                chai::FileRoot{rooted ? (game / "A").string() : ""});
        // Found inside and looked at; looked at again once past the
        // interval; then taken as it was: the interval counts from there.
        EXPECT_EQ(engine.eval_file<int>(file), 11);
        looks.clock.at += 150ms;
        EXPECT_EQ(engine.eval_file<int>(file), 11);
        EXPECT_EQ(engine.eval_file<int>(file), 11);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "22";
        looks.clock.at += c.later;
        EXPECT_EQ(engine.eval_file<int>(file), c.seen);
        // Once seen, the new text is what every later run gives.
        looks.clock.at += 10s;
        EXPECT_EQ(engine.eval_file<int>(file), 22);
        EXPECT_EQ(engine.eval_file<int>(file), 22);
    }
}
