// Natives are the script thread's: called from any other thread the game
// would crash, so the simulated game refuses the call, counts it and tells
// the report at the end of the host's life (the editor's test programs fail
// the running test there).
#include "platform/Hook.h"
#include "sim/Host.h"
#include "tests/sim/RawNatives.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

constexpr std::uint64_t kPlayerId = 0x217E9DC48139933D;

int gReports = 0;
int gReportedCalls = 0;

void CountReport(const sim::Host& host) {
    ++gReports;
    gReportedCalls = host.OffThreadNativeCalls();
}

struct ReportScope {
    ReportScope() {
        gReports = 0;
        gReportedCalls = 0;
        sim::Host::SetOffThreadNativesReport(&CountReport);
    }
    ~ReportScope() { sim::Host::SetOffThreadNativesReport(nullptr); }
};

TEST(OffThreadNatives, AreRefusedCountedAndReportedWhenTheHostGoes) {
    ReportScope scope;
    {
        sim::Host host;
        simtest::Call(kPlayerId);
        const std::size_t journaled = host.journal().Entries().size();
        ASSERT_EQ(journaled, 1u) << "the host's own thread may call";
        std::uint64_t result = 1;
        std::uint64_t* global = reinterpret_cast<std::uint64_t*>(1);
        int peds = -1;
        int list[8] = {};
        std::thread other([&] {
            result = *simtest::Call(0x2A32FAA57B937173, 1, 2, simtest::F(3.0f));
            global = getGlobalPtr(5);
            peds = worldGetAllPeds(list, 8);
        });
        other.join();
        EXPECT_EQ(result, 0u);
        EXPECT_EQ(global, nullptr);
        EXPECT_EQ(peds, 0);
        EXPECT_EQ(host.journal().Entries().size(), journaled) << "nothing journaled";
        EXPECT_EQ(host.OffThreadNativeCalls(), 3);
        // The host's thread goes on as before.
        simtest::Call(kPlayerId);
        EXPECT_EQ(host.journal().Entries().size(), journaled + 1);
        EXPECT_EQ(gReports, 0) << "told when the host goes";
    }
    EXPECT_EQ(gReports, 1);
    EXPECT_EQ(gReportedCalls, 3);
}

TEST(OffThreadNatives, NoReportWithoutThemOrWhenATestAllowsThem) {
    ReportScope scope;
    {
        sim::Host host;
        simtest::Call(kPlayerId);
    }
    EXPECT_EQ(gReports, 0);
    {
        sim::Host host;
        host.AllowOffThreadNatives();
        std::thread([] { simtest::Call(kPlayerId); }).join();
        EXPECT_EQ(host.OffThreadNativeCalls(), 1);
    }
    EXPECT_EQ(gReports, 0);
}

// The script's own thread (the hook's fiber) calls natives as the host does.
void ScriptMain() {
    for (;;) {
        simtest::Call(kPlayerId);
        scriptWait(0);
    }
}

int Entry(HookModule module, HookDword reason, void*) {
    if (reason == 1)
        scriptRegister(module, &ScriptMain);
    return 1;
}

TEST(OffThreadNatives, TheScriptThreadCalls) {
    ReportScope scope;
    {
        sim::Host host;
        host.StartLibrary(&Entry);
        host.RunFrames(3);
        EXPECT_EQ(host.OffThreadNativeCalls(), 0);
        EXPECT_GE(host.journal().CallsTo(kPlayerId).size(), 2u);
    }
    EXPECT_EQ(gReports, 0);
}

} // namespace
