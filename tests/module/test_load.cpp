// The loadable library: loading it runs its static start-up, and its
// exported entry point registers the script with the host.
#include "sim/Clock.h"
#include "sim/Host.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace {

TEST(Module, LoadsAndStartsTheEditorThroughItsEntryPoint) {
    sim::Host host;
    sim::ClockAdvance(1000); // loaded a second after the host started
    void* module = dlopen(KESTRIN_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto entry = reinterpret_cast<sim::LibraryEntry>(dlsym(module, "DllMain"));
    ASSERT_NE(entry, nullptr) << dlerror();
    // The purge timers were set when the library loaded, not when the
    // program started.
    auto* trainPurgeTick = static_cast<std::uint32_t*>(dlsym(module, "TrainPurgeTick"));
    ASSERT_NE(trainPurgeTick, nullptr) << dlerror();
    EXPECT_EQ(*trainPurgeTick, sim::kClockStartTick + 1000 + 10);

    host.StartLibrary(entry);
    EXPECT_TRUE(host.ScriptRegistered());
    EXPECT_TRUE(host.keyboard().HasHandler());
    host.RunFrames(2);
    std::vector<std::string> log = host.LogLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], "[Note] | Starting Kestrin (Build 0115 Version 0.1.6.1)");
    host.StopLibrary();
    EXPECT_FALSE(host.ScriptRegistered());
    EXPECT_FALSE(host.keyboard().HasHandler());
}

} // namespace
