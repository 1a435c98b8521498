// A host's parse of a file done in parts: stopped after a top-level
// statement once its end is reached, kept by the cache as it stands and
// gone on with at the next load, until the file changes. The tree it ends
// with, its errors, the bound of all trees and the refused files are those
// of a whole parse.
#include "chai/ChaiScript.h"
#include "chai/FileCache.h"
#include "chai/Parser.h"
#include "tests/chai/FileWork.h"
#include "tests/chai/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace {

using chai::FileCache;
using chai::FileParse;
using chai::test::Failure;
using chai::test::FreshFileCache;
using chai::test::StepClock;
using chai::test::TempDir;
using chai::test::TreeBound;
using chai::test::Untaken;

// Reached after every `each` top-level statements.
class EveryFew final : public FileParse::Until {
public:
    explicit EveryFew(int each) : m_each(each) {}
    bool reached() override { return ++m_seen % m_each == 0; }

private:
    int m_each;
    int m_seen = 0;
};

// Asks for the file with `until` until its tree is whole; the calls taken.
int Calls(const std::string& file, FileParse::Until& until, chai::NodePtr* tree = nullptr) {
    for (int calls = 1; calls < 100'000; ++calls)
        if (chai::NodePtr got =
                FileCache::process().get(file, chai::FileRoot{}, {}, nullptr, &until)) {
            if (tree)
                *tree = got;
            return calls;
        }
    ADD_FAILURE() << "the parse never ended";
    return -1;
}

// Six top-level statements a group, and the sum of their values last.
constexpr int kGroups = 40;
constexpr int kStatements = 6 * kGroups + 1;

// `count` groups of top-level statements of each kind a file holds: variables the
// rest use (their places are worked out over the whole tree), functions,
// a class, loops, closures.
std::string Statements(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += "var v" + n + " = " + n + "\n";
        text += "def f" + n + "(x) { x * 2 + " + n + " }\n";
        text += "class C" + n + " { var a; def C" + n + "() { this.a = " + n + " } }\n";
        text += "var s" + n + " = 0; for (var i = 0; i < 3; ++i) { s" + n + " += f" + n + "(i) }\n";
        text += "auto l" + n + " = fun[v" + n + "](y) { v" + n + " * y }\n";
    }
    std::string sum = "0";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        sum += " + s" + n + " + l" + n + "(2) + C" + n + "().a";
    }
    return text + sum + "\n";
}

// Whether two trees are alike node for node, with the marks of the passes
// that finish a parse (places, shapes); the first difference is reported.
::testing::AssertionResult SameTree(const chai::Node& a, const chai::Node& b) {
    std::vector<std::pair<const chai::Node*, const chai::Node*>> todo{{&a, &b}};
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (!x || !y) {
            if (x != y)
                return ::testing::AssertionFailure() << "a node missing in one tree";
            continue;
        }
        if (x->kind != y->kind || x->text != y->text || x->slot != y->slot ||
            x->slot_count != y->slot_count || x->shape != y->shape ||
            x->int_value != y->int_value || x->numop != y->numop || x->flag != y->flag ||
            x->own_scope != y->own_scope || x->height != y->height || x->pos.line != y->pos.line ||
            x->pos.column != y->pos.column || x->kids.size() != y->kids.size())
            return ::testing::AssertionFailure()
                   << "nodes differ at (" << x->pos.line << ", " << x->pos.column << ")";
        for (std::size_t i = 0; i < x->kids.size(); ++i)
            todo.emplace_back(x->kids[i].get(), y->kids[i].get());
    }
    return ::testing::AssertionSuccess();
}

// Each test with a cache of its own.
class FileParseParts : public FreshFileCache {};

// Parsed in parts of every size, the file's tree is a whole parse's, marks
// and all: it runs as parsed whole, and is parsed once.
TEST_F(FileParseParts, RunsAsAWholeParse) {
    TempDir dir;
    const std::string text = Statements(kGroups);
    chai::ChaiScript whole;
    const int expected = whole.eval<int>(text);
    for (int each : {1, 2, 7, 1000}) {
        SCOPED_TRACE(each);
        const std::string file = dir.write("parts" + std::to_string(each) + ".chai", text);
        const std::uint64_t before = FileCache::process().parses();
        EveryFew until(each);
        chai::NodePtr tree;
        const int calls = Calls(file, until, &tree);
        ASSERT_NE(tree, nullptr);
        EXPECT_TRUE(SameTree(*tree, *chai::parse(text, file)));
        // A call per `each` statements, and one for the tree's own passes
        // when the last call ended with the last statement.
        EXPECT_GE(calls, kStatements / each);
        EXPECT_LE(calls, kStatements / each + 2);
        EXPECT_EQ(FileCache::process().parses() - before, 1u);
        chai::ChaiScript engine;
        EXPECT_EQ(engine.eval_file<int>(file), expected);
        EXPECT_EQ(FileCache::process().parses() - before, 1u) << "parsed again once whole";
    }
}

// The end is read on the host's clock once a top-level statement: each
// call parses up to it and the statement that passes it, nothing runs
// before the tree is whole, and then the file runs at once.
TEST_F(FileParseParts, AHostsLoadStopsAtItsEndOnTheClock) {
    StepClock clock;
    TempDir dir;
    // Four statements.
    const std::string file =
        dir.write("host.chai", "var n = 1\n" + Untaken(0) + std::string(500, '\n') + "n + 41\n");
    chai::ChaiScript engine;
    int calls = 0;
    bool ran = false;
    while (!ran && calls < 100) {
        ++calls;
        // Two statements' readings from now.
        ran =
            engine.eval_file_parsed_by(file, {}, clock, clock.now() + std::chrono::microseconds(2));
    }
    // Two statements a call, then the tree's own passes and the run.
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(ran);
    EXPECT_EQ(engine.eval<int>("n"), 1);
    // Whole now: no end stops it.
    chai::ChaiScript other;
    EXPECT_TRUE(other.eval_file_parsed_by(file, {}, clock, clock.now()));
    EXPECT_EQ(other.eval<int>("n"), 1);
}

// A syntax error is found where the parse gets to it, with its line, and
// kept: the file is not parsed again until it changes.
TEST_F(FileParseParts, AnErrorKeepsItsLine) {
    TempDir dir;
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += "1 + " + std::to_string(i) + "\n";
    const std::string file = dir.write("late.chai", text + "var = 3\n");
    const std::uint64_t before = FileCache::process().parses();
    EveryFew until(10);
    int calls = 0;
    try {
        for (; calls < 100; ++calls)
            FileCache::process().get(file, chai::FileRoot{}, {}, nullptr, &until);
        ADD_FAILURE() << "no error";
    } catch (const chai::exception::eval_error& e) {
        EXPECT_EQ(e.start_position.line, 301);
        EXPECT_EQ(calls, 30);
    }
    chai::ChaiScript engine;
    try {
        engine.eval_file(file);
        ADD_FAILURE() << "no error";
    } catch (const chai::exception::eval_error& e) {
        EXPECT_EQ(e.start_position.line, 301);
    }
    EXPECT_EQ(FileCache::process().parses() - before, 1u);
}

struct ChangeCase {
    const char* name;
    const char* last; // the last line as saved again
};

const ChangeCase kChanges[] = {
    {"SameSize", "2\n"},
    {"Longer", "22\n"},
    {"Empty", "\n"},
};

class FileParsePartsChanged : public FreshFileCache,
                              public ::testing::WithParamInterface<ChangeCase> {};

// A file saved again while its parse is part done is parsed afresh: its
// tree is of the text saved last, and what the first parse held goes.
TEST_P(FileParsePartsChanged, StartsAfresh) {
    const ChangeCase& c = GetParam();
    TempDir dir;
    std::string many;
    for (int i = 0; i < 200; ++i)
        many += "1 + 1\n";
    const std::string file = dir.write("changed.chai", many + "1\n");
    const std::uint64_t before = FileCache::process().parses();
    const std::int64_t bytesBefore = FileCache::tree_bytes();
    EveryFew until(50);
    EXPECT_EQ(FileCache::process().get(file, chai::FileRoot{}, {}, nullptr, &until), nullptr);
    EXPECT_GT(FileCache::tree_bytes(), bytesBefore) << "a part done parse's tree is not counted";
    dir.write("changed.chai", many + c.last);
    chai::NodePtr tree;
    // All of it again: four calls of 50 statements, and its last.
    EXPECT_EQ(Calls(file, until, &tree), 5);
    EXPECT_EQ(FileCache::process().parses() - before, 2u);
    chai::ChaiScript engine;
    const chai::Value got = engine.eval_file(file);
    EXPECT_EQ(chai::boxed_cast<int>(got), std::string(c.last) == "\n" ? 2 : std::stoi(c.last));
}

INSTANTIATE_TEST_SUITE_P(Saves, FileParsePartsChanged, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// While its parse is part done, a file's tree counts among all trees: a
// file that would pass their bound is refused at the call that passes it,
// and then refused unread, as after a whole parse.
TEST_F(FileParseParts, TheBoundOfAllTreesHoldsAndARefusedFileIsNotParsedAgain) {
    TreeBound bound;
    TempDir dir;
    const std::string small = dir.write("small.chai", Untaken(50));
    const std::string big = dir.write(
        "big.chai", Untaken(0) + [] {
            std::string text;
            for (int i = 0; i < 400; ++i)
                text += "var w" + std::to_string(i) + " = [1, 2, 3, 4, 5, 6, 7, 8]\n";
            return text;
        }());
    chai::ChaiScript engine;
    engine.eval_file(small);
    const std::int64_t smallBytes = FileCache::tree_bytes() - bound.base;
    ASSERT_GT(smallBytes, 0);
    // Room for the small file's tree and a few times it, not for the big.
    bound.set(bound.base + 3 * smallBytes);
    const std::uint64_t before = FileCache::process().parses();
    EveryFew until(20);
    std::string refused;
    int calls = 0;
    std::int64_t most = 0;
    for (; calls < 100 && refused.empty(); ++calls) {
        refused =
            Failure([&] { FileCache::process().get(big, chai::FileRoot{}, {}, nullptr, &until); });
        most = std::max(most, FileCache::tree_bytes());
    }
    EXPECT_EQ(refused.rfind("Parsed script files past their bound", 0), 0u) << refused;
    EXPECT_GT(calls, 2) << "refused before its parse went on";
    EXPECT_LE(most, bound.base + 3 * smallBytes) << "a part done counted past the bound";
    // What it made is let go of a statement at a time, in the time the
    // host gives it, never all in one call.
    EXPECT_EQ(FileCache::process().letting_go(), 1u) << "let go of in one piece";
    int lettingGo = 0;
    for (; lettingGo < 1000 && FileCache::process().letting_go() > 0; ++lettingGo)
        FileCache::process().let_go_stopped(until);
    EXPECT_EQ(FileCache::process().letting_go(), 0u);
    // As many statements as it parsed, 20 a call.
    EXPECT_GE(lettingGo, calls - 2);
    EXPECT_LE(FileCache::tree_bytes(), bound.base + 3 * smallBytes);
    EXPECT_EQ(FileCache::process().parses() - before, 1u);
    // Unchanged, with no more room: refused unread, with or without an end.
    EXPECT_EQ(
        Failure([&] { FileCache::process().get(big, chai::FileRoot{}, {}, nullptr, &until); }),
        refused);
    EXPECT_NE(Failure([&] { engine.eval_file(big); }), "");
    EXPECT_EQ(FileCache::process().parses() - before, 1u);
    // The small file's tree is still there: its engine runs it unparsed.
    EXPECT_EQ(engine.eval_file<int>(small), 1);
    EXPECT_EQ(FileCache::process().parses() - before, 1u);
}

} // namespace
