// The cycle collector finds every value of a cycle nothing else refers to,
// however large the graph it walks grows: each value reached more than
// once is one node, found again through the graph's index after the index
// has grown.
#include "chai/Collector.h"

#include "chai/Function.h"
#include "chai/Value.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using chai::Value;
using chai::Vector;

// A cycle of n + 1 vectors whose every box is reached twice or more: a root
// vector holding each of n boxes twice, each box's vector holding the root's
// box and the next box. Only the root is tracked (the graph's index is made
// for the tracked values, and grows as the walk finds the rest); only the
// collector's tracked list holds on to it once this returns.
chai::TrackedValues Cycle(std::size_t n, std::weak_ptr<void>& root_payload) {
    chai::TrackedValues tracked;
    const Value root = Value::make(Vector{});
    std::vector<Value> boxes;
    for (std::size_t i = 0; i < n; ++i)
        boxes.push_back(Value::make(Vector{}));
    Vector& all = root.as<Vector>();
    for (int pass = 0; pass < 2; ++pass)
        for (const Value& b : boxes)
            all.push_back(b);
    for (std::size_t i = 0; i < n; ++i) {
        boxes[i].as<Vector>().push_back(root);
        boxes[i].as<Vector>().push_back(boxes[(i + 1) % n]);
    }
    tracked.note(root.box().owner, typeid(Vector));
    root_payload = root.box().owner;
    return tracked;
}

TEST(Collector, FreesACycleWhateverSizeItsGraphGrowsTo) {
    // Sizes that put each node, the last made and those in the middle, at a
    // growth of the graph's index and reached again after it (each box is
    // two nodes: itself and its vector).
    for (std::size_t n = 1; n <= 700; n += (n < 100 ? 1 : 7)) {
        SCOPED_TRACE("boxes: " + std::to_string(n));
        std::weak_ptr<void> root;
        chai::TrackedValues tracked = Cycle(n, root);
        ASSERT_FALSE(root.expired());
        chai::collect_cycles(tracked);
        EXPECT_TRUE(root.expired());
        EXPECT_TRUE(tracked.empty()) << tracked.size() << " left";
    }
}

// What something outside still refers to stays, with all it reaches.
TEST(Collector, KeepsACycleHeldFromOutside) {
    std::weak_ptr<void> root;
    chai::TrackedValues tracked = Cycle(300, root);
    std::shared_ptr<void> held = root.lock();
    chai::collect_cycles(tracked);
    EXPECT_EQ(tracked.size(), 1u);
    const Vector& all = *static_cast<const Vector*>(held.get());
    ASSERT_EQ(all.size(), 600u);
    EXPECT_EQ(all[0].as<Vector>().size(), 2u);
    // Let go of from outside, it is collected at the next collection.
    held.reset();
    EXPECT_FALSE(root.expired());
    chai::collect_cycles(tracked);
    EXPECT_TRUE(root.expired());
    EXPECT_TRUE(tracked.empty());
}

} // namespace
