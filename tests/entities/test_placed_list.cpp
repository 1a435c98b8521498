// The placed lists' handle index: after any mix of adds and removes it names
// the first record of every handle, as a search from the front would.
#include "entities/PlacedList.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

namespace {

struct Record {
    Handle handle = 0;
    int tag = 0;
};

// The first record with the handle, found the slow way.
template <class List> const Record* Scan(const List& list, Handle handle) {
    for (const Record& r : list)
        if (r.handle == handle)
            return &r;
    return nullptr;
}

TEST(PlacedList, FindAgreesWithAScanAfterEveryKindOfChange) {
    PlacedList<Record> list;
    std::mt19937 random(7);
    int tag = 0;
    // Few handles, so that duplicates (and handle 0) are common.
    auto handle = [&] { return static_cast<Handle>(random() % 40); };
    for (int step = 0; step < 4000; ++step) {
        switch (random() % 8) {
        case 0:
        case 1:
        case 2:
            list.push_back({handle(), ++tag});
            break;
        case 3:
            list.emplace_back(Record{handle(), ++tag});
            break;
        case 4:
            if (!list.empty())
                list.erase(list.begin() + static_cast<long>(random() % list.size()));
            break;
        case 5:
            if (!list.empty()) {
                const std::size_t from = random() % list.size();
                const std::size_t to = from + random() % (list.size() - from + 1);
                list.erase(list.begin() + static_cast<long>(from),
                           list.begin() + static_cast<long>(to));
            }
            break;
        case 6:
            if (!list.empty())
                list.pop_back();
            break;
        case 7:
            if (random() % 50 == 0)
                list.clear();
            break;
        }
        ASSERT_TRUE(list.IndexAgrees()) << "after step " << step;
        for (Handle h = 0; h < 40; ++h)
            ASSERT_EQ(list.Find(h), Scan(list, h)) << "handle " << h << " step " << step;
    }
}

TEST(PlacedList, AHandleGivenInPlaceIsFoundAfterReindex) {
    PlacedList<Record> list;
    for (Handle h : {5, 6, 7})
        list.push_back({h, 0});
    list[1].handle = 60;
    EXPECT_FALSE(list.IndexAgrees());
    list.Reindex();
    EXPECT_TRUE(list.IndexAgrees());
    EXPECT_EQ(list.Find(60), &list[1]);
    EXPECT_EQ(list.Find(6), nullptr);
}

TEST(PlacedList, OwningListsSkipEmptyPointers) {
    PlacedList<std::unique_ptr<Record>> list;
    list.push_back(std::make_unique<Record>(Record{3, 1}));
    list.push_back(nullptr);
    list.push_back(std::make_unique<Record>(Record{4, 2}));
    list.erase(list.begin());
    EXPECT_TRUE(list.IndexAgrees());
    EXPECT_EQ(list.Find(3), nullptr);
    ASSERT_NE(list.Find(4), nullptr);
    EXPECT_EQ((*list.Find(4))->tag, 2);
    EXPECT_EQ(list.IndexOf(4), 1u);
}

} // namespace
