// Hosts' parses in parts taking turns: the tree a host waits for stays
// until it has run, so that files that cannot all be held are each parsed
// once and then run or refused, never parsed again and again for each
// other; and the letting go of a stopped parse's tree never takes the time
// of a script whose tree is ready. Ends are on a clock that moves at each
// reading (StepClock): statements are counted, not timed.
#include "chai/ChaiScript.h"
#include "chai/FileCache.h"
#include "tests/chai/FileWork.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using chai::FileCache;
using chai::test::Failure;
using chai::test::FreshFileCache;
using chai::test::StepClock;
using chai::test::TempDir;
using chai::test::TreeBound;
using chai::test::Untaken;
using namespace std::chrono_literals;

class FileParseTurns : public FreshFileCache {};

// What became of one host's file.
struct Outcome {
    bool ran = false;
    std::string error; // its reason
    std::string file;  // the file it names
};

// Six hosts, each with a file of its own (a large statement and a small one),
// each asking in turn with an end that lets a call parse one statement, so
// that each file's parse is finished by the next host's call and its tree
// waits for its own host's next turn; the trees of all files have room for
// two and a half of them. Before, each parse let go of the trees waiting to
// run, which were parsed again in turn, and no file ever ran. Now each file
// is parsed once: those that fit run, the others are refused with the
// bound's error naming them, and refused unread from then on.
TEST_F(FileParseTurns, FilesThatCannotAllBeHeldAreEachParsedOnceAndRunOrRefused) {
    TreeBound bound;
    TempDir dir;
    constexpr int kFiles = 6;
    constexpr int kLines = 3000;
    std::int64_t one = 0;
    {
        const std::string measured = dir.write("measured.chai", Untaken(kLines, 99));
        const std::int64_t before = FileCache::tree_bytes();
        const chai::NodePtr tree = FileCache::process().get(measured);
        one = FileCache::tree_bytes() - before;
    }
    ASSERT_GT(one, 0);
    bound.set(bound.base + 5 * one / 2);
    std::vector<std::string> files;
    std::vector<std::unique_ptr<chai::ChaiScript>> hosts;
    for (int i = 0; i < kFiles; ++i) {
        files.push_back(dir.write("f" + std::to_string(i) + ".chai", Untaken(kLines, i + 1)));
        hosts.push_back(std::make_unique<chai::ChaiScript>());
    }
    StepClock clock;
    const std::uint64_t before = FileCache::process().parses();
    std::vector<Outcome> outcomes(kFiles);
    const auto done = [&] {
        return std::all_of(outcomes.begin(), outcomes.end(),
                           [](const Outcome& o) { return o.ran || !o.error.empty(); });
    };
    int rounds = 0;
    for (; rounds < 20 && !done(); ++rounds)
        for (int i = 0; i < kFiles; ++i) {
            Outcome& o = outcomes[i];
            if (o.ran || !o.error.empty())
                continue;
            try {
                // A statement a call: the end is read after it.
                o.ran = hosts[i]->eval_file_parsed_by(files[i], {}, clock, clock.now() + 1us);
            } catch (const chai::exception::eval_error& e) {
                o.error = e.reason;
                o.file = e.filename;
            }
        }
    ASSERT_TRUE(done()) << "not every file ran or was refused in " << rounds << " rounds";
    EXPECT_LE(FileCache::process().parses() - before, static_cast<std::uint64_t>(kFiles))
        << "files parsed again";
    int ran = 0;
    for (int i = 0; i < kFiles; ++i) {
        const Outcome& o = outcomes[i];
        SCOPED_TRACE(files[i]);
        if (o.ran) {
            ++ran;
            continue;
        }
        EXPECT_EQ(o.error.rfind("Parsed script files past their bound", 0), 0u) << o.error;
        EXPECT_EQ(o.file, files[i]);
    }
    EXPECT_EQ(ran, 2) << "room for two trees";
    // Asked for again: those that ran run their trees, the refused are
    // refused unread.
    const std::uint64_t settled = FileCache::process().parses();
    for (int i = 0; i < kFiles; ++i) {
        const std::string failure =
            Failure([&] { hosts[i]->eval_file_parsed_by(files[i], {}, clock, clock.now() + 1us); });
        EXPECT_EQ(failure, outcomes[i].error) << files[i];
    }
    EXPECT_EQ(FileCache::process().parses(), settled);
}

// An end reached at every look.
struct Reached final : chai::FileParse::Until {
    bool reached() override { return true; }
};

// Once its end is reached, a call begins no parse: having finished the
// parse under way of another file, it leaves its own file's for its next
// call. Before, it began its own as well, a statement past its end.
TEST_F(FileParseTurns, NoParseBeginsOnceTheEndIsReached) {
    TempDir dir;
    const std::string first = dir.write("first.chai", "1\n2\n");
    const std::string second = dir.write("second.chai", "3\n");
    Reached end;
    const auto get = [&](const std::string& file) {
        return FileCache::process().get(file, chai::FileRoot{}, {}, nullptr, &end);
    };
    // A statement a call, the first file's end found at the third.
    EXPECT_EQ(get(first), nullptr);
    EXPECT_EQ(get(first), nullptr);
    EXPECT_EQ(FileCache::process().parses(), 1u);
    EXPECT_EQ(get(second), nullptr);
    EXPECT_EQ(FileCache::process().parses(), 1u) << "a parse began past the call's end";
    EXPECT_NE(get(first), nullptr) << "the first file's parse was not finished";
    EXPECT_EQ(get(second), nullptr);
    EXPECT_NE(get(second), nullptr);
    EXPECT_EQ(FileCache::process().parses(), 2u);
}

// How a host's wait for a file's tree ends when it does not run the tree.
struct WaitEnd {
    const char* name;
    bool engineGoes; // its engine goes; else it stays, and no longer asks
};

const WaitEnd kWaitEnds[] = {
    {"EngineGoes", true},
    {"NoLongerAsked", false},
};

class FileParseWaitEnds : public FreshFileCache, public ::testing::WithParamInterface<WaitEnd> {};

// A tree a host waits for is kept from another file only while the wait
// lasts: once its engine goes, the other file finds room at once; while
// the engine stays but no longer asks for its file (its script removed),
// the other file is refused first, and finds room once asked for again
// with the waiting file not asked for in between.
TEST_P(FileParseWaitEnds, ATreeNoOneWaitsForAnyMoreMakesRoom) {
    const WaitEnd& c = GetParam();
    TreeBound bound;
    TempDir dir;
    constexpr int kLines = 2000;
    const std::string waited = dir.write("waited.chai", Untaken(kLines, 1));
    const std::string other = dir.write("other.chai", Untaken(kLines, 2));
    StepClock clock;
    auto host = std::make_unique<chai::ChaiScript>();
    // Its first statement, then the rest parsed whole by another load: the
    // tree is made and the host has not run it.
    ASSERT_FALSE(host->eval_file_parsed_by(waited, {}, clock, clock.now() + 1us));
    ASSERT_NE(FileCache::process().get(waited), nullptr);
    // Room for one tree and a half.
    bound.set(bound.base + (FileCache::tree_bytes() - bound.base) * 3 / 2);
    chai::ChaiScript otherHost;
    if (c.engineGoes) {
        host.reset();
        EXPECT_EQ(Failure([&] { otherHost.eval_file(other); }), "");
        return;
    }
    const std::string refused = Failure([&] { otherHost.eval_file(other); });
    EXPECT_EQ(refused.rfind("Parsed script files past their bound", 0), 0u) << refused;
    EXPECT_EQ(Failure([&] { otherHost.eval_file(other); }), "") << "the wait outlived its asks";
    // The waiting host asks again: its tree is parsed again, and finds no
    // room while the other's engine holds its own.
    EXPECT_NE(Failure([&] {
                  for (int calls = 0; calls < 10; ++calls)
                      if (host->eval_file_parsed_by(waited, {}, clock, clock.now() + 1us))
                          break;
              }),
              "");
}

INSTANTIATE_TEST_SUITE_P(Ends, FileParseWaitEnds, ::testing::ValuesIn(kWaitEnds),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that stops at its last line (a syntax error) leaves a large tree,
// part made, to be let go of a statement at a time. Before, every call with
// an end let go of it first, up to its end: a ready file's run did not
// happen, call after call, until all of it was gone. Now a ready file runs
// at each call, and the tree goes in the time its host gives for it
// (let_go_stopped_parses), a statement at a time.
TEST_F(FileParseTurns, AReadyScriptRunsWhileAStoppedParseIsLetGo) {
    TempDir dir;
    const std::string small = dir.write("small.chai", "1\n");
    chai::ChaiScript ready;
    EXPECT_EQ(ready.eval_file<int>(small), 1);
    constexpr int kStatements = 2000;
    std::string text;
    for (int i = 0; i < kStatements; ++i)
        text += "1 + " + std::to_string(i) + "\n";
    const std::string bad = dir.write("bad.chai", text + "var = 3\n");
    chai::ChaiScript failing;
    StepClock clock;
    // A hundred statements a call.
    constexpr auto kCall = 100us;
    std::string error;
    for (int calls = 0; calls < 1000 && error.empty(); ++calls)
        error = Failure([&] { failing.eval_file_parsed_by(bad, {}, clock, clock.now() + kCall); });
    ASSERT_NE(error, "");
    ASSERT_EQ(FileCache::process().letting_go(), 1u);
    for (int call = 0; call < 5; ++call)
        EXPECT_TRUE(ready.eval_file_parsed_by(small, {}, clock, clock.now() + kCall))
            << "call " << call << ": the ready file did not run";
    EXPECT_EQ(FileCache::process().letting_go(), 1u) << "let go of in a ready script's time";
    int calls = 0;
    for (; calls < 1000; ++calls) {
        const std::chrono::nanoseconds end = clock.now() + kCall;
        if (chai::let_go_stopped_parses([&] { return clock.now() >= end; }))
            break;
    }
    EXPECT_EQ(FileCache::process().letting_go(), 0u);
    // Never in one piece: a hundred statements a call at most.
    EXPECT_GE(calls, kStatements / 100 - 1);
}

} // namespace
