// Engines made and destroyed by the thousand, as a long game does with every
// scripted entity placed and deleted, every map unloaded and every reload:
// none may leave a kernel handle or heap behind on Windows (a lock of the
// C++ runtime's that keeps its semaphores once used, an event of a task's
// passage through the gate). Run under Wine by the Windows test command;
// the handles are counted value by value (winhost/ProcessCounts.h).
#include "chai/ChaiScript.h"
#include "chai/ThreadState.h"
#include "platform/System.h"
#include "winhost/ProcessCounts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// Engines made before the counts are taken: what the first ones make for
// the whole process (the file cache, spare arenas of boxes, the C++
// runtime's own) is not a leak.
constexpr int kWarmUp = 20;
// What the engines may leave in all, far below a lock's bookkeeping
// (hundreds of bytes) for each.
constexpr std::int64_t kHeapSlack = 16 * 1024;
// Handles the process may make once, at some point, for good (Wine's or the
// runtime's own, seen now and then among thousands of threads), never one
// for each engine or task.
constexpr int kHandleSlack = 2;

struct Workload {
    const char* name;
    // Engines made and destroyed, one after the other.
    int engines;
    // Run once on each engine.
    const char* script;
};

// Each takes the engine's locks: the tables' (reading a global, defining
// one), the turn's between threads, the tasks' list.
const Workload kWorkloads[] = {
    {"globals and functions", 1000,
     "global g = 1\n"
     "def twice(x) { return 2 * x }\n"
     "var v = [1, 2, 3]\n"
     "g = twice(g) + v.size()\n"},
    // Fewer: a thread takes a millisecond or more to start under Wine.
    {"async tasks, one waited for", 250,
     "var a = async(fun() { var n = 0; while (n < 50) { ++n } return n })\n"
     "var b = async(fun() { return [1, 2].size() })\n"
     "a.get() + b.get()\n"},
};

void RunEngine(const Workload& w) {
    chai::ChaiScript engine;
    engine.eval(w.script);
}

class EngineHandles : public testing::TestWithParam<Workload> {
protected:
    // The task threads pass the library's gate, as in the game.
    static void SetUpTestSuite() { ASSERT_TRUE(platform::LibraryAttached()); }
};

TEST_P(EngineHandles, EnginesByTheHundredLeaveNoHandleAndNoHeap) {
    const Workload& w = GetParam();
    for (int i = 0; i < kWarmUp; ++i)
        RunEngine(w);
    const winhost::ProcessCounts before = winhost::CountProcess();
    for (int i = 0; i < w.engines; ++i)
        RunEngine(w);
    const winhost::ProcessCounts after = winhost::CountProcess();
    const std::int64_t heapGrowth =
        static_cast<std::int64_t>(after.heapBytes) - static_cast<std::int64_t>(before.heapBytes);
    std::printf("%s: %d engines: handles %d -> %d, heap %+lld bytes, threads %d -> %d\n", w.name,
                w.engines, before.handles, after.handles, static_cast<long long>(heapGrowth),
                before.threads, after.threads);
    EXPECT_LE(after.handles, before.handles + kHandleSlack);
    EXPECT_LE(heapGrowth, kHeapSlack);
    EXPECT_EQ(after.threads, before.threads);
}

INSTANTIATE_TEST_SUITE_P(Workloads, EngineHandles, testing::ValuesIn(kWorkloads),
                         [](const testing::TestParamInfo<Workload>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c)
                                 if ((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z'))
                                     name += *c;
                             return name;
                         });

// A process whose TLS slots are all taken (by other modules):
// the engine gets no slot for its per-thread blocks, and its runs still run,
// uncounted and unpooled, on any thread, where it once aborted the process.
TEST(EngineWithoutSlot, RunsWhenTheProcessHasNoSlotLeft) {
    // Nothing of the engine runs now: the blocks and the slot go back.
    chai::detail::free_thread_states();
    // What the C runtime loads on demand (its random numbers, from
    // advapi32) is loaded first: loading it takes a slot under Wine.
    const HMODULE advapi = LoadLibraryW(L"advapi32.dll");
    std::vector<DWORD> taken;
    for (DWORD slot; (slot = TlsAlloc()) != TLS_OUT_OF_INDEXES;)
        taken.push_back(slot);
    const char* script = "var v = [1, 2, 3]\n"
                         "var m = [\"a\": v]\n"
                         "m[\"a\"].size() + async(fun() { return 4 }).get()";
    int here = 0;
    int elsewhere = 0;
    {
        chai::ChaiScript engine;
        here = engine.eval<int>(script);
    }
    std::thread other([&] {
        chai::ChaiScript engine;
        elsewhere = engine.eval<int>(script);
    });
    other.join();
    const bool slotTaken = chai::detail::g_state_slot.load() != chai::detail::kNoStateSlot;
    for (DWORD slot : taken)
        TlsFree(slot);
    if (advapi != nullptr)
        FreeLibrary(advapi);
    EXPECT_EQ(here, 7);
    EXPECT_EQ(elsewhere, 7);
    EXPECT_FALSE(slotTaken);
    EXPECT_FALSE(taken.empty());
}

} // namespace
