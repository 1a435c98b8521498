// The Windows builds' own thread layer (platform/win32/threads/), in place
// of winpthreads under the C++ runtime: each kind of lock, condition waits
// that time out and wake, once with a callback that throws, keys whose
// destructors run at a thread's end (a thread the layer did not start
// among them), join and detach; and threads and locks by the hundred leave
// the layer's records, the process's handles and TLS slots where they were.
// Run under Wine by the Windows test command.
#include "platform/win32/threads/ThreadLayer.h"
#include "winhost/ProcessCounts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Runs f on a thread the layer starts and returns what it returned.
template <class F> int OnOtherThread(F f) {
    int result = -1;
    std::thread([&] { result = f(); }).join();
    return result;
}

// A thread the layer did not start (as the game's are), running f.
template <class F> void OnHostThread(F f) {
    struct Call {
        static DWORD WINAPI Run(void* p) {
            (*static_cast<F*>(p))();
            return 0;
        }
    };
    HANDLE h = CreateThread(nullptr, 0, &Call::Run, &f, 0, nullptr);
    ASSERT_NE(h, nullptr);
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
}

timespec FromNow(long ms) {
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    t.tv_sec += ms / 1000;
    t.tv_nsec += (ms % 1000) * 1000000L;
    if (t.tv_nsec >= 1000000000L) {
        ++t.tv_sec;
        t.tv_nsec -= 1000000000L;
    }
    return t;
}

bool NotBefore(const timespec& deadline) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec > deadline.tv_sec ||
           (now.tv_sec == deadline.tv_sec && now.tv_nsec >= deadline.tv_nsec);
}

struct MutexKind {
    const char* name;
    pthread_mutex_t init; // a static initialiser
    int type;             // the same kind through an attribute
    int relockBySelf;     // trylock by the holder
    int unlockByOther;    // unlock by a thread that does not hold it
    int unlockWhenFree;   // unlock of a mutex nobody holds (not for normal)
};

const MutexKind kMutexKinds[] = {
    {"normal", PTHREAD_MUTEX_INITIALIZER, PTHREAD_MUTEX_NORMAL, EBUSY, -1, -1},
    {"errorcheck", PTHREAD_ERRORCHECK_MUTEX_INITIALIZER, PTHREAD_MUTEX_ERRORCHECK, EDEADLK, EPERM,
     EPERM},
    {"recursive", PTHREAD_RECURSIVE_MUTEX_INITIALIZER, PTHREAD_MUTEX_RECURSIVE, 0, EPERM, EPERM},
};

TEST(ThreadLayer, MutexKindsAsStaticInitialisersAndAttributes) {
    for (const MutexKind& k : kMutexKinds) {
        for (bool byAttribute : {false, true}) {
            SCOPED_TRACE(std::string(k.name) + (byAttribute ? " by attribute" : " static"));
            pthread_mutex_t m = k.init;
            if (byAttribute) {
                pthread_mutexattr_t a;
                pthread_mutexattr_init(&a);
                ASSERT_EQ(pthread_mutexattr_settype(&a, k.type), 0);
                ASSERT_EQ(pthread_mutex_init(&m, &a), 0);
                pthread_mutexattr_destroy(&a);
            }
            ASSERT_EQ(pthread_mutex_lock(&m), 0);
            EXPECT_EQ(pthread_mutex_trylock(&m), k.relockBySelf);
            // Held: no other thread gets it, and one that is not its owner
            // cannot let it go.
            EXPECT_EQ(OnOtherThread([&] { return pthread_mutex_trylock(&m); }), EBUSY);
            if (k.unlockByOther >= 0) {
                EXPECT_EQ(OnOtherThread([&] { return pthread_mutex_unlock(&m); }), k.unlockByOther);
            }
            if (k.relockBySelf == 0) {
                EXPECT_EQ(pthread_mutex_unlock(&m), 0); // the second level
            }
            // Still held at depth one: not free for others yet.
            EXPECT_EQ(OnOtherThread([&] { return pthread_mutex_trylock(&m); }), EBUSY);
            EXPECT_EQ(pthread_mutex_unlock(&m), 0);
            if (k.unlockWhenFree >= 0) {
                EXPECT_EQ(pthread_mutex_unlock(&m), k.unlockWhenFree);
            }
            EXPECT_EQ(OnOtherThread([&] {
                          const int got = pthread_mutex_trylock(&m);
                          return got != 0 ? got : pthread_mutex_unlock(&m);
                      }),
                      0);
            EXPECT_EQ(pthread_mutex_destroy(&m), 0);
        }
    }
}

TEST(ThreadLayer, RecursiveMutexGoesToAWaiterOnlyAtItsLastUnlock) {
    pthread_mutex_t m = PTHREAD_RECURSIVE_MUTEX_INITIALIZER;
    constexpr int kDepth = 5;
    for (int i = 0; i < kDepth; ++i)
        ASSERT_EQ(pthread_mutex_lock(&m), 0);
    std::atomic<bool> got{false};
    std::thread waiter([&] {
        pthread_mutex_lock(&m);
        got = true;
        pthread_mutex_unlock(&m);
    });
    for (int i = 0; i < kDepth; ++i) {
        EXPECT_FALSE(got.load()) << "the waiter got the mutex held " << kDepth - i << " deep";
        ASSERT_EQ(pthread_mutex_unlock(&m), 0);
    }
    waiter.join();
    EXPECT_TRUE(got.load());
}

TEST(ThreadLayer, TimedWaitsTimeOutAtTheirDeadlineAndWakeWhenSignalled) {
    for (int type : {PTHREAD_MUTEX_NORMAL, PTHREAD_MUTEX_RECURSIVE}) {
        SCOPED_TRACE(type == PTHREAD_MUTEX_NORMAL ? "normal mutex" : "recursive mutex");
        pthread_mutexattr_t a;
        pthread_mutexattr_init(&a);
        pthread_mutexattr_settype(&a, type);
        pthread_mutex_t m;
        pthread_mutex_init(&m, &a);
        pthread_cond_t c = PTHREAD_COND_INITIALIZER;
        ASSERT_EQ(pthread_mutex_lock(&m), 0);
        if (type == PTHREAD_MUTEX_RECURSIVE) {
            ASSERT_EQ(pthread_mutex_lock(&m), 0);
        }
        // Nobody signals: the wait ends at its deadline, not before, with
        // the mutex held again.
        const timespec soon = FromNow(30);
        EXPECT_EQ(pthread_cond_timedwait(&c, &m, &soon), ETIMEDOUT);
        EXPECT_TRUE(NotBefore(soon));
        EXPECT_EQ(OnOtherThread([&] { return pthread_mutex_trylock(&m); }), EBUSY);
        // A deadline already passed.
        const timespec past = FromNow(-1000);
        EXPECT_EQ(pthread_cond_timedwait(&c, &m, &past), ETIMEDOUT);
        // Signalled long before its deadline.
        bool ready = false;
        std::thread signaller([&] {
            pthread_mutex_lock(&m);
            ready = true;
            pthread_cond_signal(&c);
            pthread_mutex_unlock(&m);
        });
        const timespec later = FromNow(120000);
        int waited = 0;
        while (!ready && waited == 0)
            waited = pthread_cond_timedwait(&c, &m, &later);
        EXPECT_EQ(waited, 0);
        EXPECT_TRUE(ready);
        if (type == PTHREAD_MUTEX_RECURSIVE) {
            EXPECT_EQ(pthread_mutex_unlock(&m), 0); // as deep as before the waits
        }
        EXPECT_EQ(pthread_mutex_unlock(&m), 0);
        signaller.join();
        pthread_cond_destroy(&c);
        pthread_mutex_destroy(&m);
        pthread_mutexattr_destroy(&a);
    }
}

TEST(ThreadLayer, ConditionVariableWakesAllItsWaiters) {
    std::mutex m;
    std::condition_variable c;
    int turn = 0;
    int woken = 0;
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i)
        waiters.emplace_back([&] {
            std::unique_lock lock(m);
            c.wait(lock, [&] { return turn == 1; });
            ++woken;
        });
    {
        std::lock_guard lock(m);
        turn = 1;
    }
    c.notify_all();
    for (std::thread& t : waiters)
        t.join();
    EXPECT_EQ(woken, 4);
}

TEST(ThreadLayer, ReaderWriterLockSharesReadsAndExcludesWrites) {
    pthread_rwlock_t l = PTHREAD_RWLOCK_INITIALIZER;
    const long before = threads::Counts().records;
    ASSERT_EQ(pthread_rwlock_rdlock(&l), 0);
    // The lock is its own word: nothing to leak when it is never destroyed
    // (std::shared_mutex is not).
    EXPECT_EQ(threads::Counts().records, before);
    EXPECT_EQ(OnOtherThread([&] {
                  const int got = pthread_rwlock_tryrdlock(&l);
                  return got != 0 ? got : pthread_rwlock_unlock(&l);
              }),
              0);
    EXPECT_EQ(OnOtherThread([&] { return pthread_rwlock_trywrlock(&l); }), EBUSY);
    ASSERT_EQ(pthread_rwlock_unlock(&l), 0);
    ASSERT_EQ(pthread_rwlock_wrlock(&l), 0);
    EXPECT_EQ(OnOtherThread([&] { return pthread_rwlock_tryrdlock(&l); }), EBUSY);
    EXPECT_EQ(pthread_rwlock_wrlock(&l), EDEADLK);
    // The unlock lets go of the exclusive hold: others may then read.
    ASSERT_EQ(pthread_rwlock_unlock(&l), 0);
    EXPECT_EQ(OnOtherThread([&] {
                  const int got = pthread_rwlock_trywrlock(&l);
                  return got != 0 ? got : pthread_rwlock_unlock(&l);
              }),
              0);
    EXPECT_EQ(pthread_rwlock_destroy(&l), 0);
    EXPECT_EQ(threads::Counts().records, before);
}

TEST(ThreadLayer, CallOnceRunsAgainAfterACallbackThatThrows) {
    std::once_flag flag;
    int runs = 0;
    EXPECT_THROW(std::call_once(flag,
                                [&] {
                                    ++runs;
                                    throw std::runtime_error("first");
                                }),
                 std::runtime_error);
    std::call_once(flag, [&] { ++runs; });
    std::call_once(flag, [&] { ++runs; });
    EXPECT_EQ(runs, 2);
}

TEST(ThreadLayer, OnceRunsItsCallbackOnceAmongRacingThreads) {
    static pthread_once_t once = PTHREAD_ONCE_INIT;
    static std::atomic<int> runs{0};
    static std::atomic<bool> seen[8];
    std::vector<std::thread> racers;
    for (int i = 0; i < 8; ++i)
        racers.emplace_back([i] {
            pthread_once(&once, [] {
                Sleep(5);
                ++runs;
            });
            seen[i] = runs.load() == 1; // the callback had finished
        });
    for (std::thread& t : racers)
        t.join();
    EXPECT_EQ(runs.load(), 1);
    for (auto& s : seen)
        EXPECT_TRUE(s.load());
}

struct Destroyed {
    static inline std::atomic<int> calls{0};
    static inline std::atomic<void*> last{nullptr};
    static inline pthread_key_t again{};
    static void Count(void* v) {
        ++calls;
        last = v;
    }
    // Sets its value again twice: the destructor runs in rounds.
    static void SetAgain(void* v) {
        ++calls;
        auto n = reinterpret_cast<std::uintptr_t>(v);
        if (n < 3)
            pthread_setspecific(again, reinterpret_cast<void*>(n + 1));
    }
};

TEST(ThreadLayer, KeysDestructorsRunAtTheEndOfEveryThread) {
    pthread_key_t key;
    ASSERT_EQ(pthread_key_create(&key, &Destroyed::Count), 0);
    int value = 0;
    const long before = threads::Counts().records;
    struct Case {
        const char* name;
        bool hostThread;
        bool set;
    };
    for (const Case& c : {Case{"layer's thread", false, true}, Case{"host thread", true, true},
                          Case{"host thread, nothing set", true, false}}) {
        SCOPED_TRACE(c.name);
        Destroyed::calls = 0;
        Destroyed::last = nullptr;
        auto body = [&] {
            EXPECT_EQ(pthread_getspecific(key), nullptr);
            if (c.set) {
                EXPECT_EQ(pthread_setspecific(key, &value), 0);
            }
            EXPECT_EQ(pthread_getspecific(key), c.set ? &value : nullptr);
        };
        if (c.hostThread)
            OnHostThread(body);
        else
            std::thread(body).join();
        EXPECT_EQ(Destroyed::calls.load(), c.set ? 1 : 0);
        EXPECT_EQ(Destroyed::last.load(), c.set ? &value : nullptr);
        // The thread's block of values went with it.
        EXPECT_EQ(threads::Counts().records, before);
    }
    ASSERT_EQ(pthread_key_create(&Destroyed::again, &Destroyed::SetAgain), 0);
    Destroyed::calls = 0;
    OnHostThread([] { pthread_setspecific(Destroyed::again, reinterpret_cast<void*>(1)); });
    EXPECT_EQ(Destroyed::calls.load(), 3);
    // A key deleted and made again holds no value of the old one.
    ASSERT_EQ(pthread_setspecific(key, &value), 0);
    ASSERT_EQ(pthread_key_delete(key), 0);
    pthread_key_t fresh;
    ASSERT_EQ(pthread_key_create(&fresh, nullptr), 0);
    EXPECT_EQ(pthread_getspecific(fresh), nullptr);
    pthread_key_delete(fresh);
    EXPECT_EQ(pthread_setspecific(fresh, &value), EINVAL);
    EXPECT_EQ(pthread_getspecific(fresh), nullptr);
    pthread_key_delete(Destroyed::again);
}

void* Twice(void* p) {
    return reinterpret_cast<void*>(2 * reinterpret_cast<std::uintptr_t>(p));
}

TEST(ThreadLayer, JoinGivesTheResultAndDetachedThreadsGiveTheirRecordBack) {
    const long before = threads::Counts().records;
    pthread_t t;
    ASSERT_EQ(pthread_create(&t, nullptr, &Twice, reinterpret_cast<void*>(21)), 0);
    // Its handle names the thread itself, until the join.
    HANDLE h = static_cast<HANDLE>(pthread_gethandle(t));
    ASSERT_NE(h, nullptr);
    EXPECT_NE(GetThreadId(h), 0u);
    void* result = nullptr;
    ASSERT_EQ(pthread_join(t, &result), 0);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(result), 42u);
    EXPECT_EQ(threads::Counts().records, before);
    // Detached, by attribute or after its start: its end gives the record
    // back (the end is waited for on a handle of its own).
    for (bool byAttribute : {false, true}) {
        SCOPED_TRACE(byAttribute ? "by attribute" : "after its start");
        HANDLE go = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        pthread_attr_t a;
        pthread_attr_init(&a);
        if (byAttribute)
            pthread_attr_setdetachstate(&a, PTHREAD_CREATE_DETACHED);
        struct Arg {
            HANDLE go;
            HANDLE self = nullptr;
        } arg{go};
        ASSERT_EQ(pthread_create(
                      &t, &a,
                      [](void* p) -> void* {
                          auto* a = static_cast<Arg*>(p);
                          DuplicateHandle(GetCurrentProcess(), GetCurrentThread(),
                                          GetCurrentProcess(), &a->self, 0, FALSE,
                                          DUPLICATE_SAME_ACCESS);
                          SetEvent(a->go);
                          return nullptr;
                      },
                      &arg),
                  0);
        WaitForSingleObject(go, INFINITE);
        if (!byAttribute) {
            ASSERT_EQ(pthread_detach(t), 0);
        }
        WaitForSingleObject(arg.self, INFINITE);
        CloseHandle(arg.self);
        CloseHandle(go);
        pthread_attr_destroy(&a);
        EXPECT_EQ(threads::Counts().records, before);
    }
}

// The loader's lock, as a library's unload holds it (ntdll's own calls).
class LoaderLock {
public:
    LoaderLock() {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        lock_ = reinterpret_cast<LockFn>(
            reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrLockLoaderLock")));
        unlock_ = reinterpret_cast<UnlockFn>(
            reinterpret_cast<void*>(GetProcAddress(ntdll, "LdrUnlockLoaderLock")));
        held_ = lock_ != nullptr && unlock_ != nullptr && lock_(0, nullptr, &cookie_) == 0;
    }
    ~LoaderLock() { Release(); }
    bool Held() const { return held_; }
    void Release() {
        if (held_)
            unlock_(0, cookie_);
        held_ = false;
    }

private:
    using LockFn = LONG(NTAPI*)(ULONG, ULONG*, ULONG_PTR*);
    using UnlockFn = LONG(NTAPI*)(ULONG, ULONG_PTR);
    LockFn lock_ = nullptr;
    UnlockFn unlock_ = nullptr;
    ULONG_PTR cookie_ = 0;
    bool held_ = false;
};

// A thread made while another holds the loader's lock has not begun, and
// cannot begin, until the lock is let go (as at a library's unload); once it
// runs it has begun. Whether it has begun is never a guess from time.
TEST(ThreadLayer, AThreadHasBegunOnlyOnceTheLoaderLockLetItStart) {
    std::atomic<bool> ran{false};
    const auto run = [](void* p) -> void* {
        static_cast<std::atomic<bool>*>(p)->store(true);
        return nullptr;
    };
    pthread_t kept;
    {
        LoaderLock lock;
        ASSERT_TRUE(lock.Held());
        ASSERT_EQ(pthread_create(&kept, nullptr, run, &ran), 0);
        // Given every chance to begin, it cannot.
        Sleep(200);
        EXPECT_FALSE(threads::HasBegun(kept));
        EXPECT_FALSE(ran.load());
    }
    while (!ran.load())
        Sleep(1);
    EXPECT_TRUE(threads::HasBegun(kept));
    ASSERT_EQ(pthread_join(kept, nullptr), 0);

    // A thread the layer did not start has no record: never "begun".
    EXPECT_FALSE(threads::HasBegun(pthread_self()));
}

// A thread kept from beginning can have its function run in its place, by
// the thread that keeps it: what its start holds (a std::thread's state,
// with its function's captures) is freed then, and the thread, once it
// begins, runs nothing of it. One that has begun is never run twice.
TEST(ThreadLayer, AThreadKeptFromBeginningRunsInItsPlaceAndFreesWhatItsStartHeld) {
    const auto held = std::make_shared<int>(0);
    std::atomic<DWORD> ranOn{0};
    std::atomic<int> runs{0};
    std::thread kept;
    {
        LoaderLock lock;
        ASSERT_TRUE(lock.Held());
        kept = std::thread([held, &ranOn, &runs] {
            ranOn.store(GetCurrentThreadId());
            ++runs;
        });
        EXPECT_EQ(held.use_count(), 2); // the thread's start holds a copy
        ASSERT_TRUE(threads::RunInPlaceOfThread(kept.native_handle()));
        EXPECT_EQ(ranOn.load(), GetCurrentThreadId());
        EXPECT_EQ(held.use_count(), 1) << "the thread's start state was not freed";
        EXPECT_FALSE(threads::RunInPlaceOfThread(kept.native_handle()));
    }
    // Let begin, the thread ends without running the function again.
    kept.join();
    EXPECT_EQ(runs.load(), 1);

    std::atomic<bool> ran{false};
    std::thread begun([&ran] { ran.store(true); });
    while (!ran.load())
        Sleep(1);
    EXPECT_FALSE(threads::RunInPlaceOfThread(begun.native_handle()));
    begun.join();
}

TEST(ThreadLayer, SelfOnAHostThreadIsItsOwnAndKeepsNothing) {
    const long before = threads::Counts().records;
    const pthread_t mine = pthread_self();
    EXPECT_TRUE(pthread_equal(mine, pthread_self()));
    pthread_t host[2] = {};
    for (pthread_t& h : host)
        OnHostThread([&] {
            h = pthread_self();
            EXPECT_TRUE(pthread_equal(h, pthread_self()));
            EXPECT_EQ(pthread_gethandle(h), nullptr);
            EXPECT_EQ(pthread_join(h, nullptr), ESRCH);
        });
    EXPECT_FALSE(pthread_equal(host[0], mine));
    EXPECT_FALSE(pthread_equal(host[1], mine));
    EXPECT_EQ(threads::Counts().records, before);
    // A thread the layer started has its own id, the one its starter got.
    pthread_t seen = 0;
    std::thread t([&] { seen = pthread_self(); });
    const pthread_t given = t.native_handle();
    t.join();
    EXPECT_EQ(seen, given);
    EXPECT_FALSE(pthread_equal(seen, mine));
}

// What the layer and the process hold, for the property below.
struct Held {
    long records;
    int handles;
    int freeSlots;
    bool operator==(const Held&) const = default;
};
Held Now() {
    const winhost::ProcessCounts counts = winhost::CountProcess();
    return {threads::Counts().records, counts.handles, counts.freeTlsSlots};
}
std::ostream& operator<<(std::ostream& os, const Held& h) {
    return os << h.records << " records, " << h.handles << " handles, " << h.freeSlots
              << " free TLS slots";
}

thread_local int t_counter = 0;

// One round: threads started and joined, detached ones waited for, host
// threads using thread-locals and locks, locks of each kind made, used and
// destroyed.
void Round(int threads) {
    std::mutex m;
    std::condition_variable c;
    std::shared_mutex shared;
    std::recursive_mutex recursive;
    int done = 0;
    std::vector<std::thread> started;
    for (int i = 0; i < threads; ++i)
        started.emplace_back([&] {
            ++t_counter;
            std::shared_lock read(shared);
            std::lock_guard again(recursive);
            std::lock_guard inner(recursive);
            std::lock_guard lock(m);
            ++done;
            c.notify_one();
        });
    {
        std::unique_lock lock(m);
        c.wait(lock, [&] { return done == threads; });
    }
    for (std::thread& t : started)
        t.join();
    OnHostThread([&] {
        ++t_counter;
        std::lock_guard lock(m);
        std::this_thread::yield();
    });
}

TEST(ThreadLayer, ThreadsAndLocksByTheHundredLeaveNothingBehind) {
    Round(4); // what the first round makes for good (the main thread's block)
    const Held before = Now();
    for (int round = 0; round < 25; ++round)
        Round(8);
    EXPECT_EQ(Now(), before);
}

} // namespace
