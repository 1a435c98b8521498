// Thread-locals and keys at a thread's end under the library's own thread
// layer (platform/win32/threads/): libgcc keeps a thread's thread-locals
// under a key whose destructor frees them, and the C++ runtime linked as
// the library links it lists their destructors under a key it makes later;
// the objects are destroyed while their storage is still theirs. Run under
// Wine by the Windows test command.
#include <windows.h>

#include <gtest/gtest.h>

#include <pthread.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// The keys' destructors in the order they ran.
struct Order {
    static inline std::atomic<int> next{0};
    static inline std::atomic<int> olderAt{-1};
    static inline std::atomic<int> newerAt{-1};
    static void Older(void*) { olderAt = next++; }
    static void Newer(void*) { newerAt = next++; }
};

// The newer of two keys is destroyed first, whatever their places in the
// layer's table: made after the older one in the place of a key deleted
// before it, it sits below it.
TEST(ThreadLocals, TheNewerKeysDestructorRunsFirst) {
    struct Case {
        const char* name;
        bool newerInAnEarlierPlace;
    };
    for (const Case& c : {Case{"newer key after the older", false},
                          Case{"newer key in an earlier, freed place", true}}) {
        SCOPED_TRACE(c.name);
        pthread_key_t freed = 0, older = 0, newer = 0;
        if (c.newerInAnEarlierPlace) {
            ASSERT_EQ(pthread_key_create(&freed, nullptr), 0);
        }
        ASSERT_EQ(pthread_key_create(&older, &Order::Older), 0);
        if (c.newerInAnEarlierPlace) {
            ASSERT_EQ(pthread_key_delete(freed), 0);
        }
        ASSERT_EQ(pthread_key_create(&newer, &Order::Newer), 0);
        EXPECT_EQ(newer < older, c.newerInAnEarlierPlace);
        Order::next = 0;
        Order::olderAt = Order::newerAt = -1;
        int value = 0;
        std::thread([&] {
            pthread_setspecific(older, &value);
            pthread_setspecific(newer, &value);
        }).join();
        EXPECT_EQ(Order::newerAt.load(), 0);
        EXPECT_EQ(Order::olderAt.load(), 1);
        pthread_key_delete(older);
        pthread_key_delete(newer);
    }
}

// A thread-local object with a heap buffer, which at its destruction finds
// its own storage as it left it.
struct Guarded {
    static constexpr std::size_t kWords = 64;
    static inline std::atomic<int> made{0};
    static inline std::atomic<int> intact{0};
    static inline std::atomic<int> overwritten{0};
    std::array<std::uintptr_t, kWords> words;
    char* buffer;
    std::uintptr_t Mark(std::size_t i) const {
        return reinterpret_cast<std::uintptr_t>(this) ^ (i * 0x9E3779B97F4A7C15u);
    }
    Guarded() : buffer(new char[2048]) {
        for (std::size_t i = 0; i < kWords; ++i)
            words[i] = Mark(i);
        ++made;
    }
    ~Guarded() {
        bool same = true;
        for (std::size_t i = 0; i < kWords; ++i)
            same = same && words[i] == Mark(i);
        ++(same ? intact : overwritten);
        if (same)
            delete[] buffer;
    }
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;
};

thread_local Guarded t_guarded;

// Threads by the hundred, eight at a time, each with the thread-local: each
// object is destroyed once, on its storage intact.
TEST(ThreadLocals, DestructorsOfThreadLocalsRunBeforeTheirStorageGoes) {
    Guarded::made = Guarded::intact = Guarded::overwritten = 0;
    constexpr int kRounds = 50, kAtOnce = 8;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::thread> threads;
        for (int i = 0; i < kAtOnce; ++i)
            threads.emplace_back([] { EXPECT_NE(t_guarded.buffer, nullptr); });
        for (std::thread& t : threads)
            t.join();
    }
    EXPECT_EQ(Guarded::made.load(), kRounds * kAtOnce);
    EXPECT_EQ(Guarded::intact.load(), kRounds * kAtOnce);
    EXPECT_EQ(Guarded::overwritten.load(), 0);
}

} // namespace
