// The window list's ownership: windows leave it by identity, and a window
// that leaves during a walk is destroyed only after the walk, never visited
// again, while the walk goes on with the next window.
#include "ui/WidgetList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace EditorUI;

namespace {

// Records visits and destruction into shared logs; may close itself, or
// another window, when visited.
struct Probe : Widget {
    Probe(std::string name, std::vector<std::string>& log) : name(std::move(name)), log(log) {}
    ~Probe() override { log.push_back("~" + name); }
    void Draw() override {}
    std::string name;
    std::vector<std::string>& log;
};

class WidgetListTest : public testing::Test {
protected:
    Probe* Add(const std::string& name) { return list.Open(std::make_unique<Probe>(name, log)); }
    std::vector<std::string> log; // outlives the list, whose windows write to it
    WidgetList list;
};

TEST_F(WidgetListTest, RemoveOutsideAWalkDestroysAtOnce) {
    Probe* a = Add("a");
    Probe* b = Add("b");
    EXPECT_TRUE(list.Remove(a));
    EXPECT_EQ(log, std::vector<std::string>{"~a"});
    EXPECT_FALSE(list.Contains(a));
    EXPECT_TRUE(list.Contains(b));
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_FALSE(list.Remove(a)) << "a window already gone is not found again";
}

TEST_F(WidgetListTest, WindowClosingItselfIsDestroyedAfterTheWalkAndTheWalkGoesOn) {
    Add("a");
    Probe* b = Add("b");
    Add("c");
    list.Walk([&](Widget& w) {
        auto& p = static_cast<Probe&>(w);
        log.push_back("visit " + p.name);
        if (&w == b) {
            list.Remove(&w);
            // Still alive here: its own code may finish.
            log.push_back("after remove " + p.name);
        }
        return true;
    });
    EXPECT_EQ(log,
              (std::vector<std::string>{"visit a", "visit b", "after remove b", "visit c", "~b"}));
    EXPECT_EQ(list.Size(), 2u);
    EXPECT_FALSE(list.Contains(b));
}

TEST_F(WidgetListTest, WindowRemovedBeforeItsTurnIsNotVisited) {
    Add("a");
    Probe* b = Add("b");
    Add("c");
    list.Walk([&](Widget& w) {
        auto& p = static_cast<Probe&>(w);
        log.push_back("visit " + p.name);
        if (p.name == "a")
            list.Remove(b);
        return true;
    });
    EXPECT_EQ(log, (std::vector<std::string>{"visit a", "visit c", "~b"}));
}

TEST_F(WidgetListTest, WindowOpenedDuringAWalkIsVisitedOnceInOrder) {
    Add("a");
    list.Walk([&](Widget& w) {
        auto& p = static_cast<Probe&>(w);
        log.push_back("visit " + p.name);
        if (p.name == "a")
            Add("b");
        return true;
    });
    EXPECT_EQ(log, (std::vector<std::string>{"visit a", "visit b"}));
    EXPECT_EQ(list.Size(), 2u);
}

TEST_F(WidgetListTest, ClearDuringAWalkEndsVisitsAndDestroysAfterwards) {
    Add("a");
    Add("b");
    list.Walk([&](Widget& w) {
        log.push_back("visit " + static_cast<Probe&>(w).name);
        list.Clear();
        return true;
    });
    EXPECT_EQ(log, (std::vector<std::string>{"visit a", "~a", "~b"}));
    EXPECT_TRUE(list.Empty());
}

TEST_F(WidgetListTest, WalkStopsWhenAskedAndCountsKinds) {
    Add("a");
    Add("b");
    int visits = 0;
    list.Walk([&](Widget&) {
        ++visits;
        return false;
    });
    EXPECT_EQ(visits, 1);
    EXPECT_EQ(list.CountOfKind(WidgetPlain), 2u);
    EXPECT_EQ(list.CountOfKind(WidgetInfo), 0u);
}

} // namespace
