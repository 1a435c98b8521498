// The aligned forms of operator new and delete (HeapCount.cpp): each block is
// aligned as asked, usable to its last byte, counted when taken and counted
// back, to the byte, when given back, in every form (single and array,
// throwing and nothrow, sized and unsized delete). Windows takes them from
// plain malloc blocks of its own; elsewhere they are aligned_alloc's.
#include "chai/HeapCount.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace {

bool AlignedTo(const void* p, std::size_t align) {
    return reinterpret_cast<std::uintptr_t>(p) % align == 0;
}

TEST(AlignedHeap, BlocksAreAlignedCountedAndGivenBackInEveryForm) {
    enum class Form { Single, Array, SingleNothrow, ArrayNothrow, SizedDelete };
    struct Case {
        std::size_t align;
        std::size_t size;
    };
    const Case cases[] = {{32, 1}, {64, 64}, {128, 1000}, {256, 3}, {4096, 4096}, {4096, 70'000}};
    for (const Case& c : cases) {
        for (Form form : {Form::Single, Form::Array, Form::SingleNothrow, Form::ArrayNothrow,
                          Form::SizedDelete}) {
            SCOPED_TRACE(testing::Message() << "align " << c.align << ", size " << c.size
                                            << ", form " << static_cast<int>(form));
            const std::align_val_t al{c.align};
            chai::HeapWatch watch;
            const chai::HeapCounter before = watch.counts();
            void* p = nullptr;
            switch (form) {
            case Form::Single:
            case Form::SizedDelete:
                p = ::operator new(c.size, al);
                break;
            case Form::Array:
                p = ::operator new[](c.size, al);
                break;
            case Form::SingleNothrow:
                p = ::operator new(c.size, al, std::nothrow);
                break;
            case Form::ArrayNothrow:
                p = ::operator new[](c.size, al, std::nothrow);
                break;
            }
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(AlignedTo(p, c.align)) << p;
            // Every byte is the block's: writing them all spoils nothing the
            // block is given back with.
            std::memset(p, 0xA5, c.size);
            const chai::HeapCounter taken = watch.counts();
            EXPECT_EQ(taken.requested - before.requested, c.size);
            EXPECT_GE(taken.live - before.live, static_cast<std::int64_t>(c.size));
            switch (form) {
            case Form::Single:
            case Form::SingleNothrow:
                ::operator delete(p, al);
                break;
            case Form::Array:
            case Form::ArrayNothrow:
                ::operator delete[](p, al);
                break;
            case Form::SizedDelete:
                ::operator delete(p, c.size, al);
                break;
            }
            EXPECT_EQ(watch.counts().live, before.live);
        }
    }
}

// Over-aligned types reach the aligned forms through new and containers.
TEST(AlignedHeap, OverAlignedObjectsAndContainersComeBackWhole) {
    struct alignas(128) Wide {
        unsigned char bytes[200];
    };
    chai::HeapWatch watch;
    const std::int64_t before = watch.counts().live;
    {
        std::vector<Wide*> singles;
        for (int i = 0; i < 50; ++i) {
            singles.push_back(new Wide{});
            EXPECT_TRUE(AlignedTo(singles.back(), alignof(Wide)));
        }
        std::vector<Wide> many(300);
        EXPECT_TRUE(AlignedTo(many.data(), alignof(Wide)));
        many.resize(900); // moved to a larger block; the first given back
        EXPECT_TRUE(AlignedTo(many.data(), alignof(Wide)));
        EXPECT_GE(watch.counts().live - before,
                  static_cast<std::int64_t>((50 + 900) * sizeof(Wide)));
        for (Wide* w : singles)
            delete w;
    }
    EXPECT_EQ(watch.counts().live, before);
}

} // namespace
